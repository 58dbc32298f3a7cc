// An in-memory preference store that counts reads, for tests of the caches.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <string>
#include <variant>

namespace Korvath::Testing {

class FakePreferenceStore : public Engine::PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    bool HasKey(std::string_view key) const override { return m_Values.count(std::string(key)) != 0; }
    void DeleteKey(std::string_view key) override { m_Values.erase(std::string(key)); }
    void DeleteAll() override { m_Values.clear(); }
    int GetInt(std::string_view key, int d) const override { return Get<int>(key, d); }
    void SetInt(std::string_view key, int v) override { m_Values[std::string(key)] = v; }
    float GetFloat(std::string_view key, float d) const override { return Get<float>(key, d); }
    void SetFloat(std::string_view key, float v) override { m_Values[std::string(key)] = v; }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return Get<std::string>(key, std::string(d));
    }
    void SetString(std::string_view key, std::string_view v) override { m_Values[std::string(key)] = std::string(v); }
    void Save() override { ++saves; }

    mutable int reads = 0;
    int saves = 0;

private:
    template <typename T>
    T Get(std::string_view key, T d) const {
        ++reads;
        auto it = m_Values.find(std::string(key));
        if (it == m_Values.end()) return d;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : d;
    }
    std::map<std::string, Value, std::less<>> m_Values;
};

}  // namespace Korvath::Testing
