// The settings back end: where settings are kept. The game supplies one over
// the preference store; the settings component only forwards to it.
#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Korvath::Framework {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    [[nodiscard]] virtual bool HasSetting(std::string_view name) const = 0;
    virtual void RemoveSetting(std::string_view name) = 0;
    virtual void RemoveAllSettings() = 0;
    [[nodiscard]] virtual bool GetBool(std::string_view name, bool defaultValue) const = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    [[nodiscard]] virtual int GetInt(std::string_view name, int defaultValue) const = 0;
    virtual void SetInt(std::string_view name, int value) = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view name, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view name, float value) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view name, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view name, std::string_view value) = 0;
    virtual void Save() = 0;
    // Writes made inside land together or not at all (where the store can promise it).
    virtual void Batch(const std::function<void()>& writes) { writes(); }
    // Writes that must not be lost (a purchase): they land together and reach the
    // disk before this returns, or it throws and none of them is kept anywhere.
    virtual void Commit(const std::function<void()>& writes) { writes(); }
    // Writes that may wait a little (routine income): every read sees them at
    // once, and they reach the store with the next write, Flush or Save, together.
    virtual void Defer(const std::function<void()>& writes) { writes(); }
    // Lands what Defer held back.
    virtual void Flush() {}
    // Why the game's progress is not being saved now, or nothing while it is.
    [[nodiscard]] virtual std::optional<Engine::StoreFailure> SaveFailure() const { return std::nullopt; }
    // The stored form of a value, for checking it before it is trusted; nothing
    // for an absent key or where the store cannot tell.
    [[nodiscard]] virtual std::optional<Engine::StoredValue> Inspect(std::string_view name) const {
        (void)name;
        return std::nullopt;
    }
    // From now on nothing reaches the disk (a save the game must not write over).
    virtual void KeepInMemory(Engine::StoreFailure reason) { (void)reason; }
};

}  // namespace Korvath::Framework
