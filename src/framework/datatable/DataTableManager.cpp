/*
 * Creates tables from a row type's registered name and loads text assets into them.
 * CreateDataTable looks up the factory that RegisterRowType stored, which leads back to the typed
 * template in the header. ReadData passes handlers to ReadTextAsset that parse into the given
 * table and fire a success event, or go through Fail to log and fire the failure event.
 */
#include "framework/datatable/DataTableManager.h"

#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/resource/TextAssetReader.h"

#include "engine/core/Log.h"

namespace Korvath::Framework {

DataTableBase* DataTableManager::CreateDataTable(const std::string& rowTypeName, const std::string& name) {
    const auto it = m_Factories.find(rowTypeName);
    if (it == m_Factories.end()) return nullptr;
    // m_Tables is keyed by C++ type, which is unknown here, so each table's stored row type name
    // is compared instead. Finding a match returns nullptr before the factory would reach the
    // template's assert.
    for (const auto& [key, table] : m_Tables)
        if (table->RowTypeName() == rowTypeName && key.second == name) return nullptr;
    return &it->second(rowTypeName, name);
}

void DataTableManager::ReadData(DataTableBase& table, const std::string& assetName, int priority, std::any userData) {
    TextAssetHandlers handlers;
    // The table is captured by reference, not kept alive.
    handlers.parse = [&table](std::string_view text, const std::string& name, std::string& error) {
        return table.ParseText(text, name, error);
    };
    handlers.parsed = [this](const std::string& name, float duration, const std::any& data) {
        auto e = ReferencePool::Acquire<LoadDataTableSuccessEventArgs>();
        e->DataTableAssetName = name;
        e->Duration = duration;
        e->UserData = data;
        m_Events.Fire(std::move(e));
    };
    handlers.failed = [this](const std::string& name, const std::string& error, const std::any& data) { Fail(name, error, data); };
    ReadTextAsset(m_Resources, assetName, priority, std::move(handlers), std::move(userData));
}

void DataTableManager::Fail(const std::string& assetName, const std::string& error, std::any userData) {
    Engine::Log::Error("Data table '{}' failed to load: {}", assetName, error);
    auto e = ReferencePool::Acquire<LoadDataTableFailureEventArgs>();
    e->DataTableAssetName = assetName;
    e->ErrorMessage = error;
    e->UserData = std::move(userData);
    m_Events.Fire(std::move(e));
}

}  // namespace Korvath::Framework
