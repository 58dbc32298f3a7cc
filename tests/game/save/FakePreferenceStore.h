// An in-memory preference store that counts reads, for tests of the caches,
// and refuses every write while failWrites is set, as a full or read-only disk does.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Korvath::Testing {

// The typed getters and GetValue add to reads, HasKey does not. The writers call Check before
// touching the map, so a refused write leaves the values as they were; Save only counts and is not
// refused.
class FakePreferenceStore : public Engine::PreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return m_Values.count(std::string(key)) != 0; }
    void DeleteKey(std::string_view key) override {
        Check();
        m_Values.erase(std::string(key));
    }
    void DeleteAll() override {
        Check();
        m_Values.clear();
    }
    int GetInt(std::string_view key, int d) const override { return Get<int>(key, d); }
    void SetInt(std::string_view key, int v) override { Put(key, v); }
    float GetFloat(std::string_view key, float d) const override { return Get<float>(key, d); }
    void SetFloat(std::string_view key, float v) override { Put(key, v); }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return Get<std::string>(key, std::string(d));
    }
    void SetString(std::string_view key, std::string_view v) override { Put(key, std::string(v)); }
    std::optional<Value> GetValue(std::string_view key) const override {
        ++reads;
        const auto it = m_Values.find(std::string(key));
        if (it == m_Values.end()) return std::nullopt;
        return it->second;
    }
    void Save() override { ++saves; }
    // Whole or not at all, like the real store; the outermost batch's sync is kept.
    void Batch(const std::function<void()>& writes, Engine::Sync sync = Engine::Sync::Normal) override {
        // An inner batch is part of the outer one: it takes no copy of its own, and an exception
        // that gets out to the outermost batch undoes the writes of both.
        if (m_InBatch) {
            writes();
            return;
        }
        const auto before = m_Values;
        m_InBatch = true;
        try {
            writes();
        } catch (...) {
            // Cleared on failure too, or the next batch would pass for an inner one and run
            // without a copy to go back to. If the first of two writes lands and the second is
            // refused, the first is undone as well, and lastSync keeps the value of the batch
            // before.
            m_InBatch = false;
            m_Values = before;
            throw;
        }
        m_InBatch = false;
        lastSync = sync;
    }

    mutable int reads = 0;
    int saves = 0;
    std::optional<Engine::StoreFailure> failWrites;
    std::optional<Engine::Sync> lastSync;  // of the last batch that landed

private:
    void Check() const {
        if (failWrites) throw Engine::PreferenceStoreError("the test's store refuses writes", *failWrites);
    }
    void Put(std::string_view key, Value v) {
        Check();
        m_Values[std::string(key)] = std::move(v);
    }
    // A key stored as another type gives the default: after SetInt of 5, GetFloat with default 1
    // returns 1. The read is counted even when the key is absent.
    template <typename T>
    T Get(std::string_view key, T d) const {
        ++reads;
        auto it = m_Values.find(std::string(key));
        if (it == m_Values.end()) return d;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : d;
    }
    std::map<std::string, Value, std::less<>> m_Values;
    bool m_InBatch = false;
};

}  // namespace Korvath::Testing
