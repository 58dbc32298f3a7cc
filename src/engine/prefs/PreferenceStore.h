// The platform's key-value preference store: the only place saved progress
// lives. Every Set and Delete is committed when it returns and survives the
// game being killed; Save() is a checkpoint. Batch makes several writes one:
// all of them are kept, or (after a crash or an exception inside) none. Only a
// batch committed with Sync::Full also survives a power cut.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Korvath::Engine {

// How hard a commit reaches for the disk. Normal survives the game being killed;
// Full also waits for the disk itself, so that a power cut keeps the commit too.
enum class Sync { Normal, Full };

// Why a write was refused or never reaches the disk, as far as the player is
// concerned. Damaged: the file does not read (it stays as it was). NewerVersion:
// the save was made by a newer game, which this one must not write over.
enum class StoreFailure { DiskFull, ReadOnly, Unwritable, Damaged, NewerVersion };

// A stored value as it is kept, whatever type it was written with: what a check
// of a saved value reads before trusting the typed getters' defaults.
struct StoredValue {
    enum class Type { Int, Float, String, Unknown };
    Type type = Type::Unknown;
    int typeCode = -1;  // as the store keeps it; meaningful for Unknown
    std::string text;   // the value written as text (a number's digits, a string's bytes)
};

// A read or write the store could not do. A refused write leaves what the store
// held as it was.
class PreferenceStoreError : public std::runtime_error {
public:
    explicit PreferenceStoreError(const std::string& message, StoreFailure failure = StoreFailure::Unwritable)
        : std::runtime_error(message), m_Failure(failure) {}
    [[nodiscard]] StoreFailure Failure() const { return m_Failure; }

private:
    StoreFailure m_Failure;
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // What the key holds, in the type it was written with; nothing when it is
    // absent. A key read as another type answers that type's default.
    using Value = std::variant<int, float, std::string>;
    [[nodiscard]] virtual std::optional<Value> GetValue(std::string_view key) const = 0;
    virtual void Save() = 0;
    // The key's value and type as kept; nothing for an absent key, or where the
    // store cannot tell.
    [[nodiscard]] virtual std::optional<StoredValue> Inspect(std::string_view key) const {
        (void)key;
        return std::nullopt;
    }
    // From now on every write lands in memory only and the file is never
    // touched again, for the reason given (reads see the writes as before).
    virtual void KeepInMemory(StoreFailure reason) { (void)reason; }
    // Why nothing written reaches the disk, or nothing while writes do.
    [[nodiscard]] virtual std::optional<StoreFailure> KeptInMemory() const { return std::nullopt; }
    // Runs writes so that they land together; a batch inside a batch joins the
    // outer one, which then commits with the stronger of the two syncs.
    virtual void Batch(const std::function<void()>& writes, Sync sync = Sync::Normal) {
        (void)sync;
        writes();
    }
};

}  // namespace Korvath::Engine
