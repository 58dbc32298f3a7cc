// The settings back end: where settings are kept. The game supplies one over
// the preference store; the settings component only forwards to it.
#pragma once

#include <functional>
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
};

}  // namespace Korvath::Framework
