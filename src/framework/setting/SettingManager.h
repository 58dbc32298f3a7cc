// The settings component: every call goes to the back end set at start-up.
// Using it without one is a programmer error.
#pragma once

#include "framework/setting/SettingsBackend.h"

#include <cassert>

namespace Korvath::Framework {

// Forwards each settings call to one replaceable back end and keeps no values itself, so caching,
// grouping of writes and disk behaviour are all decided there. SetBackend has to come before any
// other call except HasBackend, because the rest go through the private accessor that dereferences
// the pointer.
class SettingManager {
public:
    // The pointer is borrowed: the back end must outlive its use here. Passing null makes
    // HasBackend false again.
    void SetBackend(SettingsBackend* backend) { m_Backend = backend; }
    [[nodiscard]] bool HasBackend() const { return m_Backend != nullptr; }

    [[nodiscard]] bool HasSetting(std::string_view name) const { return Backend().HasSetting(name); }
    void RemoveSetting(std::string_view name) { Backend().RemoveSetting(name); }
    void RemoveAllSettings() { Backend().RemoveAllSettings(); }
    [[nodiscard]] bool GetBool(std::string_view name, bool defaultValue = false) const { return Backend().GetBool(name, defaultValue); }
    void SetBool(std::string_view name, bool value) { Backend().SetBool(name, value); }
    [[nodiscard]] int GetInt(std::string_view name, int defaultValue = 0) const { return Backend().GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) { Backend().SetInt(name, value); }
    [[nodiscard]] float GetFloat(std::string_view name, float defaultValue = 0) const { return Backend().GetFloat(name, defaultValue); }
    void SetFloat(std::string_view name, float value) { Backend().SetFloat(name, value); }
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view defaultValue = {}) const { return Backend().GetString(name, defaultValue); }
    void SetString(std::string_view name, std::string_view value) { Backend().SetString(name, value); }
    void Save() { Backend().Save(); }
    // How far Batch, Commit and Defer keep their promises depends on the back end: the base class
    // versions simply run the writes at once.
    void Batch(const std::function<void()>& writes) { Backend().Batch(writes); }
    void Commit(const std::function<void()>& writes) { Backend().Commit(writes); }
    void Defer(const std::function<void()>& writes) { Backend().Defer(writes); }
    void Flush() { Backend().Flush(); }
    [[nodiscard]] std::optional<Engine::StoreFailure> SaveFailure() const { return Backend().SaveFailure(); }
    [[nodiscard]] std::optional<Engine::StoredValue> Inspect(std::string_view name) const { return Backend().Inspect(name); }
    void KeepInMemory(Engine::StoreFailure reason) { Backend().KeepInMemory(reason); }

private:
    // Const, yet it returns a mutable reference, so the const getters and the setters can share
    // it. The assert is compiled out under NDEBUG, so setting the back end first is the caller's
    // duty.
    [[nodiscard]] SettingsBackend& Backend() const {
        assert(m_Backend && "the settings back end is set at start-up");
        return *m_Backend;
    }
    SettingsBackend* m_Backend = nullptr;
};

}  // namespace Korvath::Framework
