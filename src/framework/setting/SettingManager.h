// The settings component: every call goes to the helper set at start-up. Using
// it without a helper is a programmer error.
#pragma once

#include "framework/setting/SettingHelper.h"

#include <cassert>

namespace Korvath::Framework {

class SettingManager {
public:
    void SetHelper(SettingHelper* helper) { m_Helper = helper; }
    [[nodiscard]] bool HasHelper() const { return m_Helper != nullptr; }

    [[nodiscard]] bool HasSetting(std::string_view name) const { return Helper().HasSetting(name); }
    void RemoveSetting(std::string_view name) { Helper().RemoveSetting(name); }
    void RemoveAllSettings() { Helper().RemoveAllSettings(); }
    [[nodiscard]] bool GetBool(std::string_view name, bool defaultValue = false) const { return Helper().GetBool(name, defaultValue); }
    void SetBool(std::string_view name, bool value) { Helper().SetBool(name, value); }
    [[nodiscard]] int GetInt(std::string_view name, int defaultValue = 0) const { return Helper().GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) { Helper().SetInt(name, value); }
    [[nodiscard]] float GetFloat(std::string_view name, float defaultValue = 0) const { return Helper().GetFloat(name, defaultValue); }
    void SetFloat(std::string_view name, float value) { Helper().SetFloat(name, value); }
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view defaultValue = {}) const { return Helper().GetString(name, defaultValue); }
    void SetString(std::string_view name, std::string_view value) { Helper().SetString(name, value); }
    void Save() { Helper().Save(); }
    void Batch(const std::function<void()>& writes) { Helper().Batch(writes); }
    void Commit(const std::function<void()>& writes) { Helper().Commit(writes); }
    [[nodiscard]] std::optional<Engine::StoreFailure> SaveFailure() const { return Helper().SaveFailure(); }

private:
    [[nodiscard]] SettingHelper& Helper() const {
        assert(m_Helper && "the settings helper is set at start-up");
        return *m_Helper;
    }
    SettingHelper* m_Helper = nullptr;
};

}  // namespace Korvath::Framework
