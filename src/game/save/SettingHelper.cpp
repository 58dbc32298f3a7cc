/*
 * Answers settings from one cache per value type and passes writes on to the preference store in
 * batches. A setter updates its cache, then Store applies the write and records it in the running
 * batch, opening one through Run if there is none. When the store refuses an ordinary batch, its
 * writes move to m_Unsaved, which reads consult before the store and the next outermost batch
 * replays first. A durable batch instead restores the caches and throws. Nested batches share the
 * outermost one's record through m_Batch.
 */
#include "game/save/SettingHelper.h"

#include "engine/core/Log.h"
#include "game/save/SchoolInfoJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvath {

// Overwriting a key keeps its place, so order holds each cached key once, in step with values.
template <typename T>
void SettingHelper::Cache<T>::Put(std::string_view key, T value) {
    auto [it, inserted] = values.insert_or_assign(std::string(key), std::move(value));
    if (inserted) order.push_back(it->first);
}

// The early return for an uncached key matters: past it the key is surely in order, so the find
// cannot yield end().
template <typename T>
void SettingHelper::Cache<T>::Erase(std::string_view key) {
    if (values.erase(std::string(key)) == 0) return;
    order.erase(std::find(order.begin(), order.end(), key));
}

// The retry is an empty batch, since Run replays m_Unsaved by itself. A failed checkpoint is only
// logged.
void SettingHelper::Save() {
    // A pause or a quit is the last chance for what the store refused before.
    if (!m_Unsaved.empty()) Run([] {}, false);
    try {
        m_Store.Save();
    } catch (const Engine::PreferenceStoreError& e) {
        Engine::Log::Warning("The saved progress could not be checkpointed; it stays in the write-ahead log: {0}", e.what());
    }
}

// Walks the refused writes from newest to oldest, and the first that concerns the name decides. A
// Cleared hides everything older, the store included: with Cleared followed by a write of "A", "A"
// exists and "B" does not.
bool SettingHelper::HasSetting(std::string_view name) const {
    for (auto it = m_Unsaved.rbegin(); it != m_Unsaved.rend(); ++it) {
        if (std::holds_alternative<Cleared>(it->value)) return false;
        if (it->key == name) return !std::holds_alternative<Deleted>(it->value);
    }
    return m_Store.HasKey(name);
}

// One key may be cached under several types, so it is dropped from all four caches.
void SettingHelper::RemoveSetting(std::string_view name) {
    m_CachedIntData.Erase(name);
    m_CachedBoolData.Erase(name);
    m_CachedFloatData.Erase(name);
    m_CachedStringData.Erase(name);
    // An absent key needs no write, which also keeps a pointless Deleted out of the record.
    if (HasSetting(name)) Store({std::string(name), Deleted{}});
}

void SettingHelper::RemoveAllSettings() {
    m_CachedIntData.Clear();
    m_CachedBoolData.Clear();
    m_CachedFloatData.Clear();
    m_CachedStringData.Clear();
    Store({{}, Cleared{}});
}

// Counts cached entries, not stored keys: a key read as int and as string counts twice, one not
// yet read not at all.
int SettingHelper::Count() const {
    return static_cast<int>(m_CachedIntData.values.size() + m_CachedBoolData.values.size() +
                            m_CachedFloatData.values.size() + m_CachedStringData.values.size());
}

std::vector<std::string> SettingHelper::GetAllSettingNames() const {
    std::vector<std::string> names;
    GetAllSettingNames(&names);
    return names;
}

void SettingHelper::GetAllSettingNames(std::vector<std::string>* results) const {
    if (results == nullptr) throw std::invalid_argument("Results is invalid.");
    results->clear();
    // Names come grouped by type, in first-cached order within each, and a key cached under two
    // types appears twice.
    for (const auto* order : {&m_CachedIntData.order, &m_CachedBoolData.order, &m_CachedFloatData.order,
                              &m_CachedStringData.order})
        results->insert(results->end(), order->begin(), order->end());
}

// The result of read is cached even when it is only the default: after GetInt("A", 5) on an absent
// key, GetInt("A", 7) also answers 5.
template <typename T, typename Read>
T SettingHelper::Cached(Cache<T>& cache, std::string_view name, Read&& read) const {
    if (auto it = cache.values.find(std::string(name)); it != cache.values.end()) return it->second;
    T value = read();
    cache.Put(name, value);
    return value;
}

// Nothing means no refused write concerns the name and the store must be asked. A Cleared, a
// Deleted or a value of another type gives the default, because the store's older value no longer
// counts.
template <typename T>
std::optional<T> SettingHelper::Unsaved(std::string_view name, T defaultValue) const {
    for (auto it = m_Unsaved.rbegin(); it != m_Unsaved.rend(); ++it) {
        if (std::holds_alternative<Cleared>(it->value)) return defaultValue;
        if (it->key != name) continue;
        const T* value = std::get_if<T>(&it->value);
        return value ? *value : defaultValue;
    }
    return std::nullopt;
}

bool SettingHelper::GetBool(std::string_view name, bool defaultValue) const {
    return Cached(m_CachedBoolData, name, [&] {
        // Bools are stored as ints 0 and 1, so the default is converted first and any nonzero
        // number reads as true.
        const int d = defaultValue ? 1 : 0;
        return Unsaved(name, d).value_or(m_Store.GetInt(name, d)) != 0;
    });
}

void SettingHelper::SetBool(std::string_view name, bool value) {
    m_CachedBoolData.Put(name, value);
    Store({std::string(name), value ? 1 : 0});
}

int SettingHelper::GetInt(std::string_view name, int defaultValue) const {
    return Cached(m_CachedIntData, name, [&] { return Unsaved(name, defaultValue).value_or(m_Store.GetInt(name, defaultValue)); });
}

void SettingHelper::SetInt(std::string_view name, int value) {
    m_CachedIntData.Put(name, value);
    Store({std::string(name), value});
}

float SettingHelper::GetFloat(std::string_view name, float defaultValue) const {
    return Cached(m_CachedFloatData, name,
                  [&] { return Unsaved(name, defaultValue).value_or(m_Store.GetFloat(name, defaultValue)); });
}

void SettingHelper::SetFloat(std::string_view name, float value) {
    m_CachedFloatData.Put(name, value);
    Store({std::string(name), value});
}

std::string SettingHelper::GetString(std::string_view name, std::string_view defaultValue) const {
    return Cached(m_CachedStringData, name, [&] {
        const std::string d(defaultValue);
        if (auto unsaved = Unsaved(name, d)) return *unsaved;
        return m_Store.GetString(name, defaultValue);
    });
}

std::optional<std::string> SettingHelper::GetNullableString(std::string_view name) const {
    if (auto it = m_CachedStringData.values.find(std::string(name)); it != m_CachedStringData.values.end())
        return it->second;
    // Checked before GetString, which would cache its default for an absent key and make that key
    // look present from then on.
    if (!HasSetting(name)) return std::nullopt;
    return GetString(name);
}

void SettingHelper::SetString(std::string_view name, std::string_view value) {
    m_CachedStringData.Put(name, std::string(value));
    Store({std::string(name), std::string(value)});
}

// The key stays in the store with an empty text. The next GetString caches it again, at the end of
// the order.
void SettingHelper::SetNullString(std::string_view name) {
    m_CachedStringData.Erase(name);
    Store({std::string(name), std::string()});
}

void SettingHelper::Batch(const std::function<void()>& writes) { Run(writes, false); }

// Unlike Batch, this asks for a full sync and throws to the caller when the store refuses.
void SettingHelper::Commit(const std::function<void()>& writes) { Run(writes, true); }

// Keeps one write per key, the latest, since only that one matters in a replay. A Cleared makes
// all before it pointless but must itself survive later writes: Cleared, A=1 followed by A=2
// becomes Cleared, A=2.
void SettingHelper::Remember(std::vector<Write>& list, Write write) {
    if (std::holds_alternative<Cleared>(write.value)) list.clear();
    else std::erase_if(list, [&](const Write& w) { return w.key == write.key && !std::holds_alternative<Cleared>(w.value); });
    list.push_back(std::move(write));
}

// Bools arrive here as ints, so the last branch is left with strings alone.
void SettingHelper::Apply(const Write& write) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, Deleted>) m_Store.DeleteKey(write.key);
            else if constexpr (std::is_same_v<T, Cleared>) m_Store.DeleteAll();
            else if constexpr (std::is_same_v<T, int>) m_Store.SetInt(write.key, value);
            else if constexpr (std::is_same_v<T, float>) m_Store.SetFloat(write.key, value);
            else m_Store.SetString(write.key, value);
        },
        write.value);
}

// Needs an open batch. After the first refusal the rest is not tried, as the batch will be rolled
// back anyway. An ordinary batch notes the failure and lets the caller's code run on; a durable
// one throws at once.
void SettingHelper::TryApply(const Write& write) {
    if (m_Batch->failure) return;
    try {
        Apply(write);
    } catch (const Engine::PreferenceStoreError& e) {
        if (m_Batch->durable) throw;
        m_Batch->failure = e;
    }
}

void SettingHelper::Store(Write write) {
    if (m_Batch == nullptr) {
        // Run sets m_Batch before it calls this lambda, so the inner Store takes the path below.
        Run([&] { Store(std::move(write)); }, false);
        return;
    }
    // Applied before Remember moves the write away. A refused write in an ordinary batch is
    // recorded too, so that Run can keep it for later.
    TryApply(write);
    Remember(m_Batch->writes, std::move(write));
}

void SettingHelper::Run(const std::function<void()>& writes, bool durable) {
    if (m_Batch != nullptr) {
        if (durable) {
            // A nested Commit makes the whole outer batch durable, so its failure undoes the outer
            // writes as well.
            m_Batch->durable = true;
            // A purchase must not ride on a batch whose writes the store already refused.
            if (m_Batch->failure) throw *m_Batch->failure;
        }
        m_Store.Batch(writes, durable ? Engine::Sync::Full : Engine::Sync::Normal);
        return;
    }
    // Copied before any write of the batch runs, and only by the outermost Run, so a restore goes
    // back to the state before all nested ones.
    const auto ints = m_CachedIntData;
    const auto bools = m_CachedBoolData;
    const auto floats = m_CachedFloatData;
    const auto strings = m_CachedStringData;
    const auto restoreCaches = [&] {
        m_CachedIntData = ints;
        m_CachedBoolData = bools;
        m_CachedFloatData = floats;
        m_CachedStringData = strings;
    };
    // Lives on this stack frame, so m_Batch must be reset on each way out.
    BatchRun run{.durable = durable, .writes = {}, .failure = std::nullopt};
    m_Batch = &run;
    try {
        m_Store.Batch(
            [&] {
                // What the store refused before goes first, so that this batch lands over it.
                for (const Write& w : m_Unsaved) TryApply(w);
                writes();
                // Whatever of this batch the store took goes back with the rest.
                if (run.failure) throw *run.failure;
            },
            durable ? Engine::Sync::Full : Engine::Sync::Normal);
    } catch (const Engine::PreferenceStoreError& e) {
        m_Batch = nullptr;
        // Tests run.durable, not the parameter, because a nested Commit may have raised it. An
        // ordinary batch keeps its new cache values and merges its writes into m_Unsaved: a
        // waiting Coins=100 and a new Coins=150 leave just Coins=150.
        if (run.durable) restoreCaches();
        else
            for (Write& w : run.writes) Remember(m_Unsaved, std::move(w));
        Refused(e);
        if (run.durable) throw;
        return;
    } catch (...) {
        m_Batch = nullptr;
        // Reached when something other than the store fails, such as the caller's own code. The
        // batch is dropped and m_Unsaved stays for the next try.
        restoreCaches();
        throw;
    }
    m_Batch = nullptr;
    // Only now have the replayed writes landed; clearing them earlier would lose them if the batch
    // failed.
    m_Unsaved.clear();
    if (m_SaveFailure) {
        m_SaveFailure.reset();
        Engine::Log::Info("The progress is saved again.");
    }
}

void SettingHelper::Refused(const Engine::PreferenceStoreError& error) {
    // An empty m_SaveFailure equals no failure, so the first one is logged, and so is a change to
    // another kind.
    if (m_SaveFailure == error.Failure()) return;
    m_SaveFailure = error.Failure();
    // Once per kind of failure: routine income would repeat it every few seconds.
    Engine::Log::Error("The progress cannot be saved; the game plays on and tries again with the next change: {0}",
                       error.what());
}

// damage is written only when a text fails to read, so a caller must start with an empty string to
// tell damage from absence.
std::optional<SchoolInfo> SettingHelper::GetObject(std::string_view name, std::string* damage) const {
    const std::optional<std::string> text = GetNullableString(name);
    if (!text || text->empty()) return std::nullopt;
    auto read = SchoolInfoJson::Read(*text);
    if (auto* error = std::get_if<std::string>(&read)) {
        if (damage != nullptr) *damage = std::move(*error);
        return std::nullopt;
    }
    return std::get<SchoolInfo>(std::move(read));
}

void SettingHelper::SetObject(std::string_view name, const SchoolInfo* school) {
    if (school == nullptr) {
        SetNullString(name);
        return;
    }
    SetString(name, SchoolInfoJson::Write(*school));
}

// Members keep the order x, y, z, and the library writes a component that is not finite as null.
std::string SettingHelper::VectorToJson(const Engine::Vector3& v) {
    nlohmann::ordered_json j;
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j.dump();
}

}  // namespace Korvath
