// A preference store held in memory: what tests of other modules use instead of a
// file. Same typing rules as the file store: a key read as another type than it
// was written with answers the default.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Korvath::Engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    [[nodiscard]] bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0) const override;
    void SetFloat(std::string_view key, float value) override;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::optional<Value> GetValue(std::string_view key) const override;
    // Nothing to flush; counted so that tests can see who asks for a checkpoint.
    void Save() override { ++m_SaveCount; }
    [[nodiscard]] std::optional<StoredValue> Inspect(std::string_view key) const override;
    void KeepInMemory(StoreFailure reason) override { m_KeptInMemory = reason; }
    [[nodiscard]] std::optional<StoreFailure> KeptInMemory() const override { return m_KeptInMemory; }

    [[nodiscard]] int SaveCount() const { return m_SaveCount; }

private:
    template <typename T>
    [[nodiscard]] const T* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> m_Values;
    int m_SaveCount = 0;
    std::optional<StoreFailure> m_KeptInMemory;
};

}  // namespace Korvath::Engine
