// Key/value configuration ("DefaultConfig" gives "Scene.Main"). A config asset
// is text: '#' comment lines, blank lines, then one "Name<TAB>Value" line per
// entry. Reading an asset adds its entries; a malformed line or a name given
// twice fails the whole asset (nothing of it is added) with the line named.
// Typed getters answer the default when the name is absent or its value does
// not parse as the type (with a warning).
#pragma once

#include "framework/event/EventManager.h"
#include "framework/resource/ResourceManager.h"

#include <any>
#include <map>
#include <string>
#include <string_view>

namespace Korvath::Framework {

class ConfigManager {
public:
    ConfigManager(ResourceManager& resources, EventManager& events) : m_Resources(resources), m_Events(events) {}

    void ReadData(const std::string& assetName, int priority, std::any userData = {});
    [[nodiscard]] bool ParseData(std::string_view text, const std::string& assetName, std::string& error);

    [[nodiscard]] bool HasConfig(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
    bool AddConfig(std::string name, std::string value) { return m_Values.emplace(std::move(name), std::move(value)).second; }
    bool RemoveConfig(std::string_view name);
    void RemoveAllConfigs() { m_Values.clear(); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Values.size()); }

    [[nodiscard]] bool GetBool(std::string_view name, bool defaultValue = false) const;
    [[nodiscard]] int GetInt(std::string_view name, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view name, float defaultValue = 0) const;
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;

private:
    [[nodiscard]] const std::string* Find(std::string_view name) const;

    ResourceManager& m_Resources;
    EventManager& m_Events;
    std::map<std::string, std::string, std::less<>> m_Values;
};

}  // namespace Korvath::Framework
