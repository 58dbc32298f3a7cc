/*
 * Serves reads from a cache that Lookup fills from the newest unsaved write or else from the
 * store. A setter changes the cache first and then hands the write to Store, which defers it, adds
 * it to the open batch or opens one through Run. m_Batch is set only while Run has an outermost
 * store batch open. Deferred and refused writes wait together in m_Unsaved, and Run replays them
 * at the head of the next batch.
 */
#include "game/save/SettingHelper.h"

#include "engine/core/Log.h"
#include "game/save/SchoolInfoJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvath {

void SettingHelper::Cache::Put(std::string_view key, Stored value) {
    auto [it, inserted] = values.insert_or_assign(std::string(key), std::move(value));
    // Only a new key is appended, so order holds each key once, and a key removed and written
    // again keeps its first place.
    if (inserted) order.push_back(it->first);
}

SettingHelper::~SettingHelper() {
    // An exception that left a destructor would end the program. Run already absorbs the store's
    // refusals here, so what arrives is some other failure.
    try {
        Flush();
    } catch (const std::exception& e) {
        Engine::Log::Error("The last income could not be saved: {0}", e.what());
    }
}

void SettingHelper::Defer(const std::function<void()>& writes) {
    // A counter rather than a flag, so that the end of an inner Defer does not end the outer one.
    // It must fall on both ways out, or later writes would go on being held back.
    ++m_Deferring;
    try {
        writes();
    } catch (...) {
        --m_Deferring;
        throw;
    }
    --m_Deferring;
}

void SettingHelper::Flush() {
    // The empty body is enough, because Run replays m_Unsaved before calling it. Inside a Defer
    // this lands nothing, as Run then returns early.
    if (!m_Unsaved.empty()) Run([] {}, false);
}

void SettingHelper::Save() {
    // A pause or a quit is the last chance for what the store refused before.
    if (!m_Unsaved.empty()) Run([] {}, false);
    try {
        m_Store.Save();
    } catch (const Engine::PreferenceStoreError& e) {
        Engine::Log::Warning("The saved progress could not be checkpointed; it stays in the write-ahead log: {0}", e.what());
    }
}

bool SettingHelper::HasSetting(std::string_view name) const {
    // The newest write decides, and a Cleared hides everything older, the store included. After A
    // is set, all is cleared and B is set, A is absent and B present.
    for (auto it = m_Unsaved.rbegin(); it != m_Unsaved.rend(); ++it) {
        if (std::holds_alternative<Cleared>(it->value)) return false;
        if (it->key == name) return !std::holds_alternative<Deleted>(it->value);
    }
    return m_Store.HasKey(name);
}

void SettingHelper::RemoveSetting(std::string_view name) {
    const bool had = HasSetting(name);
    // The empty value stays in the cache, so later reads know the key is absent without asking the
    // store.
    m_Cache.Put(name, std::monostate{});
    if (had) Store({std::string(name), Deleted{}});
}

void SettingHelper::RemoveAllSettings() {
    m_Cache.Clear();
    Store({{}, Cleared{}});
}

int SettingHelper::Count() const { return static_cast<int>(GetAllSettingNames().size()); }

std::vector<std::string> SettingHelper::GetAllSettingNames() const {
    std::vector<std::string> names;
    GetAllSettingNames(&names);
    return names;
}

void SettingHelper::GetAllSettingNames(std::vector<std::string>* results) const {
    if (results == nullptr) throw std::invalid_argument("Results is invalid.");
    results->clear();
    // A key looked up but not found is cached as monostate and so is neither listed nor counted.
    // at() finds every key, because order and values change together.
    for (const std::string& key : m_Cache.order)
        if (!std::holds_alternative<std::monostate>(m_Cache.values.at(key))) results->push_back(key);
}

// The reference points into the cache. It survives the caching of other keys, but not a clear or a
// restored cache, so copy the value before writing anything further.
const SettingHelper::Stored& SettingHelper::Lookup(std::string_view name) const {
    if (const auto it = m_Cache.values.find(std::string(name)); it != m_Cache.values.end()) return it->second;
    Stored value;
    const auto unsaved = std::find_if(m_Unsaved.rbegin(), m_Unsaved.rend(),
                                      [&](const Write& w) { return std::holds_alternative<Cleared>(w.value) || w.key == name; });
    if (unsaved != m_Unsaved.rend()) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Deleted and Cleared leave value empty, so the absence is cached and the older
                // value in the store does not show through.
                if constexpr (!std::is_same_v<T, Deleted> && !std::is_same_v<T, Cleared>) value = v;
            },
            unsaved->value);
    } else if (auto stored = m_Store.GetValue(name)) {
        std::visit([&](auto& v) { value = std::move(v); }, *stored);
    }
    m_Cache.Put(name, std::move(value));
    return m_Cache.values.find(std::string(name))->second;
}

template <typename T>
T SettingHelper::Read(std::string_view name, T defaultValue) const {
    // There is no conversion between types: a stored float of 1.5 read as an int gives the
    // default.
    const T* value = std::get_if<T>(&Lookup(name));
    return value != nullptr ? *value : defaultValue;
}

// Any int other than 0 reads as true.
bool SettingHelper::GetBool(std::string_view name, bool defaultValue) const { return Read<int>(name, defaultValue ? 1 : 0) != 0; }

void SettingHelper::SetBool(std::string_view name, bool value) {
    m_Cache.Put(name, value ? 1 : 0);
    Store({std::string(name), value ? 1 : 0});
}

int SettingHelper::GetInt(std::string_view name, int defaultValue) const { return Read<int>(name, defaultValue); }

void SettingHelper::SetInt(std::string_view name, int value) {
    m_Cache.Put(name, value);
    Store({std::string(name), value});
}

float SettingHelper::GetFloat(std::string_view name, float defaultValue) const { return Read<float>(name, defaultValue); }

void SettingHelper::SetFloat(std::string_view name, float value) {
    m_Cache.Put(name, value);
    Store({std::string(name), value});
}

std::string SettingHelper::GetString(std::string_view name, std::string_view defaultValue) const {
    return Read<std::string>(name, std::string(defaultValue));
}

std::optional<std::string> SettingHelper::GetNullableString(std::string_view name) const {
    const Stored& value = Lookup(name);
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    const auto* text = std::get_if<std::string>(&value);
    // A number under this name gives an empty text, not null, because the key does exist.
    return text != nullptr ? *text : std::string();
}

void SettingHelper::SetString(std::string_view name, std::string_view value) {
    m_Cache.Put(name, std::string(value));
    Store({std::string(name), std::string(value)});
}

// The key still exists afterwards, so GetNullableString answers an empty text rather than null.
void SettingHelper::SetNullString(std::string_view name) { SetString(name, {}); }

void SettingHelper::Batch(const std::function<void()>& writes) { Run(writes, false); }

void SettingHelper::Commit(const std::function<void()>& writes) { Run(writes, true); }

void SettingHelper::Remember(std::vector<Write>& list, Write write) {
    if (std::holds_alternative<Cleared>(write.value)) list.clear();
    else std::erase_if(list, [&](const Write& w) { return w.key == write.key && !std::holds_alternative<Cleared>(w.value); });
    list.push_back(std::move(write));
}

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

void SettingHelper::TryApply(const Write& write) {
    // After one refusal the whole batch will be undone, so further calls to the store are
    // pointless. The caller's writes still run on, which gets them into the cache and the retry
    // list.
    if (m_Batch->failure) return;
    try {
        Apply(write);
    } catch (const Engine::PreferenceStoreError& e) {
        if (m_Batch->durable) throw;
        m_Batch->failure = e;
    }
}

void SettingHelper::Store(Write write) {
    // An open batch takes precedence over deferring, so a Commit inside a Defer writes at once.
    if (m_Batch == nullptr && m_Deferring > 0) {
        Remember(m_Unsaved, std::move(write));
        return;
    }
    if (m_Batch == nullptr) {
        // Comes back into Store with m_Batch set, and so reaches the lines below.
        Run([&] { Store(std::move(write)); }, false);
        return;
    }
    // Applied before Remember takes the write over. A refused write is remembered too, which is
    // what makes the retry possible.
    TryApply(write);
    Remember(m_Batch->writes, std::move(write));
}

void SettingHelper::Run(const std::function<void()>& writes, bool durable) {
    if (m_Batch == nullptr && m_Deferring > 0 && !durable) {
        writes();  // each write waits with the deferred ones
        return;
    }
    if (m_Batch != nullptr) {
        if (durable) {
            // Raises the outer batch as well, so a later refusal anywhere in it throws to the
            // outer caller.
            m_Batch->durable = true;
            // A purchase must not ride on a batch whose writes the store already refused.
            if (m_Batch->failure) throw *m_Batch->failure;
        }
        m_Store.Batch(writes, durable ? Engine::Sync::Full : Engine::Sync::Normal);
        return;
    }
    // A full copy, so that removals and clears can be undone as well as changed values.
    const Cache cached = m_Cache;
    const auto restoreCaches = [&] { m_Cache = cached; };
    BatchRun run{.durable = durable, .writes = {}, .failure = std::nullopt};
    // run lives on this stack frame, so every way out must reset m_Batch or it would dangle.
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
        // Asks run.durable and not the parameter, since a nested Commit may have raised it. A
        // durable batch is dropped and its cache changes undone; otherwise its writes join the
        // unsaved ones, so a waiting 10 and a new 12 under one key leave just 12.
        if (run.durable) restoreCaches();
        else
            for (Write& w : run.writes) Remember(m_Unsaved, std::move(w));
        Refused(e);
        if (run.durable) throw;
        return;
    } catch (...) {
        m_Batch = nullptr;
        // Something other than the store failed, so this batch's writes are dropped, while those
        // already waiting in m_Unsaved remain.
        restoreCaches();
        throw;
    }
    m_Batch = nullptr;
    // Reached only when the store has taken the batch, replayed writes included.
    m_Unsaved.clear();
    if (m_SaveFailure) {
        m_SaveFailure.reset();
        Engine::Log::Info("The progress is saved again.");
    }
}

void SettingHelper::Refused(const Engine::PreferenceStoreError& error) {
    // Run resets m_SaveFailure after a success, so the same kind of failure is logged again if it
    // returns later.
    if (m_SaveFailure == error.Failure()) return;
    m_SaveFailure = error.Failure();
    // Once per kind of failure: routine income would repeat it every few seconds.
    Engine::Log::Error("The progress cannot be saved; the game plays on and tries again with the next change: {0}",
                       error.what());
}

std::optional<SchoolInfo> SettingHelper::GetObject(std::string_view name, std::string* damage) const {
    const std::optional<std::string> text = GetNullableString(name);
    if (!text || text->empty()) return std::nullopt;
    auto read = SchoolInfoJson::Read(*text);
    if (auto* error = std::get_if<std::string>(&read)) {
        // damage is set only here, so a caller must pass an empty text to tell a damaged school
        // from an absent one.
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

std::string SettingHelper::VectorToJson(const Engine::Vector3& v) {
    // ordered_json writes members in the order they are added. A component that is not finite
    // comes out as null.
    nlohmann::ordered_json j;
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j.dump();
}

}  // namespace Korvath
