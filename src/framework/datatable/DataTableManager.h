// Creates tables by row type (and an optional name, for several tables of one
// row type), reads table assets into them through the resource loader and
// reports each load with a success or failure event carrying the caller's user
// data. Row types can be registered by name so the game can create a table
// from a table name.
#pragma once

#include "framework/datatable/DataTable.h"
#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace Korvath::Framework {

class DataTableManager {
public:
    DataTableManager(ResourceManager& resources, EventManager& events) : m_Resources(resources), m_Events(events) {}

    template <typename TRow>
    void RegisterRowType(std::string rowTypeName) {
        m_Factories.insert_or_assign(std::move(rowTypeName), [this](const std::string& typeName, const std::string& name) -> DataTableBase& {
            return CreateDataTable<TRow>(name, typeName);
        });
    }
    [[nodiscard]] bool HasRowType(const std::string& rowTypeName) const { return m_Factories.contains(rowTypeName); }
    // nullptr when the row type is not registered or the table exists.
    DataTableBase* CreateDataTable(const std::string& rowTypeName, const std::string& name = {});

    // Asserts that no table of this row type and name exists.
    template <typename TRow>
    DataTable<TRow>& CreateDataTable(const std::string& name = {}, std::string rowTypeName = typeid(TRow).name()) {
        const Key key{typeid(TRow), name};
        assert(!m_Tables.contains(key) && "this table exists");
        auto table = std::make_unique<DataTable<TRow>>(std::move(rowTypeName), name);
        auto& ref = *table;
        m_Tables.emplace(key, std::move(table));
        return ref;
    }
    template <typename TRow>
    [[nodiscard]] DataTable<TRow>* GetDataTable(const std::string& name = {}) const {
        const auto it = m_Tables.find(Key{typeid(TRow), name});
        return it == m_Tables.end() ? nullptr : static_cast<DataTable<TRow>*>(it->second.get());
    }
    template <typename TRow>
    [[nodiscard]] bool HasDataTable(const std::string& name = {}) const { return GetDataTable<TRow>(name) != nullptr; }
    template <typename TRow>
    bool DestroyDataTable(const std::string& name = {}) { return m_Tables.erase(Key{typeid(TRow), name}) > 0; }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Tables.size()); }

    // Loads the text asset and parses it into table; the answer is an event. The
    // table must live until then.
    void ReadData(DataTableBase& table, const std::string& assetName, int priority, std::any userData = {});

private:
    using Key = std::pair<std::type_index, std::string>;
    using Factory = std::function<DataTableBase&(const std::string& rowTypeName, const std::string& name)>;
    void Fail(const std::string& assetName, const std::string& error, std::any userData);

    ResourceManager& m_Resources;
    EventManager& m_Events;
    std::map<Key, std::unique_ptr<DataTableBase>> m_Tables;
    std::map<std::string, Factory> m_Factories;
};

}  // namespace Korvath::Framework
