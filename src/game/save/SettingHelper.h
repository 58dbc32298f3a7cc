// Saved settings over the platform's preference store, with one read cache keyed
// by name: each key is read from the store at most once per run, and every write
// goes to the store (committed) and to the cache. The cache holds what the store
// holds, a key's one value in the type it was written with, so every read agrees
// with the store: a key read as another type answers that type's default, and a
// bool is the int it is saved as.
//
// A write the store refuses (a full disk, a read-only folder) never stops the
// game: what is in memory stays the truth, the refused writes are kept and tried
// again, before anything else, with the next write, and SaveFailure() says why
// nothing is being saved until one succeeds. What the store held stays as it was.
// Only Commit, for writes that must not be lost, throws instead.
//
// Deferred writes (routine income) are kept the same way without asking the
// store: they land, before anything else, with the next write, Flush or Save,
// or when the helper goes. Reads see them at once.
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
#include <variant>
#include <vector>

namespace Korvath {

class SettingHelper final : public Framework::SettingsBackend {
public:
    explicit SettingHelper(Engine::PreferenceStore& store) : m_Store(store) {}
    // Lands what was deferred.
    ~SettingHelper() override;
    SettingHelper(const SettingHelper&) = delete;
    SettingHelper& operator=(const SettingHelper&) = delete;

    bool Load() { return true; }  // the store loads itself
    // Tries the refused writes again, then checkpoints; a checkpoint that fails
    // only leaves the file to be checkpointed later.
    void Save() override;
    [[nodiscard]] bool HasSetting(std::string_view name) const override;
    // The keys that hold a value, of those this run has read or written.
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
    // Writing no value stores an empty text.
    void SetNullString(std::string_view name);

    // Several writes that land together. Should the store refuse them, they stay
    // in memory and are tried again with the next write. Should writes throw, the
    // caches are put back as they were, so no read sees a value that was never made.
    void Batch(const std::function<void()>& writes) override;
    // As Batch, synced through a power cut; a refused commit rethrows the store's
    // error with the caches put back. Inside a Batch it makes the whole batch so.
    void Commit(const std::function<void()>& writes) override;
    // Writes kept in memory until the next write, Flush or Save; a batch inside
    // joins them. Inside a batch or a commit they are part of it.
    void Defer(const std::function<void()>& writes) override;
    // Lands the deferred (and refused) writes as one batch.
    void Flush() override;
    // A refused write, else why the store keeps everything in memory.
    [[nodiscard]] std::optional<Engine::StoreFailure> SaveFailure() const override {
        return m_SaveFailure ? m_SaveFailure : m_Store.KeptInMemory();
    }
    // What the store keeps under name; writes not yet saved are not seen (it
    // checks what was saved before this run).
    [[nodiscard]] std::optional<Engine::StoredValue> Inspect(std::string_view name) const override { return m_Store.Inspect(name); }
    void KeepInMemory(Engine::StoreFailure reason) override { m_Store.KeepInMemory(reason); }

    // The school saved under name: nothing for an absent or empty text; a text
    // that is not a school gives nothing and its reader's complaint in damage.
    [[nodiscard]] std::optional<SchoolInfo> GetObject(std::string_view name, std::string* damage = nullptr) const;
    // Null forgets the school (an empty text); otherwise its compact JSON form.
    void SetObject(std::string_view name, const SchoolInfo* school);

    // The exporter of 3-component vectors: {"x":x,"y":y,"z":z}.
    [[nodiscard]] static std::string VectorToJson(const Engine::Vector3& v);

private:
    struct Deleted {};
    struct Cleared {};  // every key deleted
    struct Write {
        std::string key;
        std::variant<Deleted, Cleared, int, float, std::string> value;
    };
    struct BatchRun {
        bool durable = false;
        std::vector<Write> writes;
        std::optional<Engine::PreferenceStoreError> failure;  // the first write the store refused
    };

    // What the store holds under a key: nothing, or one value in its own type.
    using Stored = std::variant<std::monostate, int, float, std::string>;
    struct Cache {
        std::unordered_map<std::string, Stored> values;
        std::vector<std::string> order;  // keys in the order they were first cached
        void Put(std::string_view key, Stored value);
        void Clear() { values.clear(); order.clear(); }
    };

    // What name holds, read once: a not yet saved write decides first, then the store.
    [[nodiscard]] const Stored& Lookup(std::string_view name) const;
    template <typename T>
    [[nodiscard]] T Read(std::string_view name, T defaultValue) const;
    // Every write goes to the store through here.
    void Store(Write write);
    void Apply(const Write& write);
    // Applies write unless an earlier write of the batch failed; a refusal is kept
    // for the end of the batch, or rethrown when the batch is durable.
    void TryApply(const Write& write);
    void Run(const std::function<void()>& writes, bool durable);
    void Refused(const Engine::PreferenceStoreError& error);
    // Adds write to list in place of any earlier write it makes pointless.
    static void Remember(std::vector<Write>& list, Write write);

    Engine::PreferenceStore& m_Store;
    // Refused by the store or deferred, in the order they were made.
    std::vector<Write> m_Unsaved;
    int m_Deferring = 0;
    BatchRun* m_Batch = nullptr;
    std::optional<Engine::StoreFailure> m_SaveFailure;
    // Reads fill the cache, so even const look-ups change it.
    mutable Cache m_Cache;
};

}  // namespace Korvath
