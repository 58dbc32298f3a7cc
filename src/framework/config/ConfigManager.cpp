/*
 * Turns configuration text into name/value strings and converts a value to a type each time it is
 * asked for. ReadData hands ReadTextAsset three handlers: one parses through ParseData, the other
 * two report the outcome as events. ParseData collects entries in a local map and merges them into
 * m_Values only once the whole text is accepted. The typed getters share Find and keep no
 * converted result, so a bad value logs its warning on every call.
 */
#include "framework/config/ConfigManager.h"

#include "framework/config/LoadConfigFailureEventArgs.h"
#include "framework/config/LoadConfigSuccessEventArgs.h"
#include "framework/text/TextLines.h"
#include "framework/resource/TextAssetReader.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Log.h"

#include <charconv>
#include <strings.h>

namespace Korvath::Framework {

using Engine::Log;

// The handlers capture this, so the manager has to outlive a load that is still pending.
void ConfigManager::ReadData(const std::string& assetName, int priority, std::any userData) {
    TextAssetHandlers handlers;
    handlers.parse = [this](std::string_view text, const std::string& name, std::string& error) {
        return ParseData(text, name, error);
    };
    handlers.parsed = [this](const std::string& name, float duration, const std::any& data) {
        auto e = ReferencePool::Acquire<LoadConfigSuccessEventArgs>();
        e->ConfigAssetName = name;
        e->Duration = duration;
        e->UserData = data;
        m_Events.Fire(std::move(e));
    };
    handlers.failed = [this](const std::string& name, const std::string& error, const std::any& data) {
        Log::Error("Config '{}' failed to load: {}", name, error);
        auto e = ReferencePool::Acquire<LoadConfigFailureEventArgs>();
        e->ConfigAssetName = name;
        e->ErrorMessage = error;
        e->UserData = data;
        m_Events.Fire(std::move(e));
    };
    ReadTextAsset(m_Resources, assetName, priority, std::move(handlers), std::move(userData));
}

bool ConfigManager::ParseData(std::string_view text, const std::string& assetName, std::string& error) {
    std::map<std::string, std::string, std::less<>> read;
    for (const TextLine& line : SplitLines(text)) {
        if (IsCommentOrBlank(line.text)) continue;
        // Only the first tab separates. For "Scene.Main<TAB>Menu" it is at 10, so the name is
        // characters 0 to 9 and the value "Menu". Later tabs stay in the value, an empty value is
        // accepted and an empty name is not.
        const std::size_t tab = line.text.find('\t');
        if (tab == std::string_view::npos || tab == 0) {
            error = fmt::format("{}: line {} '{}': expected Name<TAB>Value", assetName, line.number, line.text);
            return false;
        }
        std::string name(line.text.substr(0, tab));
        // The name is checked against entries already held as well as those of this text, so
        // reading the same asset again fails unless its entries were removed first.
        if (HasConfig(name) || !read.emplace(name, std::string(line.text.substr(tab + 1))).second) {
            error = fmt::format("{}: line {} '{}': config given twice", assetName, line.number, name);
            return false;
        }
    }
    // Names already in m_Values were refused above, so the merge moves every entry across and
    // leaves none behind.
    m_Values.merge(read);
    return true;
}

bool ConfigManager::RemoveConfig(std::string_view name) {
    const auto it = m_Values.find(name);
    if (it == m_Values.end()) return false;
    m_Values.erase(it);
    return true;
}

// The pointer refers into m_Values and is valid only until that entry is removed.
const std::string* ConfigManager::Find(std::string_view name) const {
    const auto it = m_Values.find(name);
    return it == m_Values.end() ? nullptr : &it->second;
}

bool ConfigManager::GetBool(std::string_view name, bool defaultValue) const {
    const std::string* v = Find(name);
    if (v == nullptr) return defaultValue;
    // Case is ignored, so "TRUE" is true, but "1" or "yes" warns and gives the default.
    if (strcasecmp(v->c_str(), "true") == 0) return true;
    if (strcasecmp(v->c_str(), "false") == 0) return false;
    Log::Warning("Config '{}' value '{}' is not a bool.", name, *v);
    return defaultValue;
}

int ConfigManager::GetInt(std::string_view name, int defaultValue) const {
    const std::string* v = Find(name);
    if (v == nullptr) return defaultValue;
    int result = 0;
    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), result);
    // Both checks are needed: ec catches text without a leading number and values outside int,
    // while the end check catches leftovers. "12px" reads 12 but stops at the "p", so the default
    // is returned.
    if (ec != std::errc() || end != v->data() + v->size()) {
        Log::Warning("Config '{}' value '{}' is not an integer.", name, *v);
        return defaultValue;
    }
    return result;
}

float ConfigManager::GetFloat(std::string_view name, float defaultValue) const {
    const std::string* v = Find(name);
    if (v == nullptr) return defaultValue;
    const std::optional<float> result = Engine::ParseDecimal<float>(*v);
    if (!result) {
        Log::Warning("Config '{}' value '{}' is not a number.", name, *v);
        return defaultValue;
    }
    return *result;
}

std::string ConfigManager::GetString(std::string_view name, std::string_view defaultValue) const {
    const std::string* v = Find(name);
    return v ? *v : std::string(defaultValue);
}

}  // namespace Korvath::Framework
