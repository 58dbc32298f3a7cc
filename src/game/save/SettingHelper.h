// Saved settings over the platform's preference store, with a read cache per
// value type: each key is read from the store at most once per run and type, and
// every write goes to the store (durably) and to that type's cache. The four
// caches are independent, so a key read as an int and as a string is cached twice.
#pragma once

#include "engine/core/Math.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/setting/SettingsBackend.h"
#include "game/save/SchoolInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Korvath {

class SettingHelper final : public Framework::SettingsBackend {
public:
    explicit SettingHelper(Engine::PreferenceStore& store) : m_Store(store) {}

    bool Load() { return true; }  // the store loads itself
    void Save() override;
    [[nodiscard]] bool HasSetting(std::string_view name) const override;
    void RemoveSetting(std::string_view name) override;
    void RemoveAllSettings() override;
    [[nodiscard]] int Count() const;
    [[nodiscard]] std::vector<std::string> GetAllSettingNames() const;
    // Throws std::invalid_argument("Results is invalid.") for a null list.
    void GetAllSettingNames(std::vector<std::string>* results) const;

    [[nodiscard]] bool GetBool(std::string_view name, bool defaultValue = false) const override;
    void SetBool(std::string_view name, bool value) override;
    [[nodiscard]] int GetInt(std::string_view name, int defaultValue = 0) const override;
    void SetInt(std::string_view name, int value) override;
    [[nodiscard]] float GetFloat(std::string_view name, float defaultValue = 0) const override;
    void SetFloat(std::string_view name, float value) override;
    // The store answers "" (or the given default) for an absent key.
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view defaultValue = "") const override;
    // An absent key answers null and caches nothing.
    [[nodiscard]] std::optional<std::string> GetNullableString(std::string_view name) const;
    void SetString(std::string_view name, std::string_view value) override;
    // Writing no value stores an empty text and forgets the cached one.
    void SetNullString(std::string_view name);

    // Several writes that land together. Should the store refuse them, the caches
    // are put back as they were, so no read sees a value that was never saved.
    void Batch(const std::function<void()>& writes) override;

    // The school saved under name: nothing for an absent or empty text; a text
    // that is not a school gives nothing and its reader's complaint in damage.
    [[nodiscard]] std::optional<SchoolInfo> GetObject(std::string_view name, std::string* damage = nullptr) const;
    // Null forgets the school (an empty text); otherwise its compact JSON form.
    void SetObject(std::string_view name, const SchoolInfo* school);

    // The exporter of 3-component vectors: {"x":x,"y":y,"z":z}.
    [[nodiscard]] static std::string VectorToJson(const Engine::Vector3& v);

private:
    template <typename T>
    struct Cache {
        std::unordered_map<std::string, T> values;
        std::vector<std::string> order;  // keys in the order they were first cached
        void Put(std::string_view key, T value);
        void Erase(std::string_view key);
        void Clear() { values.clear(); order.clear(); }
    };

    template <typename T, typename Read>
    T Cached(Cache<T>& cache, std::string_view name, Read&& read) const;

    Engine::PreferenceStore& m_Store;
    // Reads fill the caches, so even const look-ups change them.
    mutable Cache<int> m_CachedIntData;
    mutable Cache<bool> m_CachedBoolData;
    mutable Cache<float> m_CachedFloatData;
    mutable Cache<std::string> m_CachedStringData;
};

}  // namespace Korvath
