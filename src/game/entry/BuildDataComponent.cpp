/*
 * Reads the build info from JSON text and stores it only when the whole object could be read;
 * otherwise it logs and keeps the previous value.
 */
#include "game/entry/BuildDataComponent.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Korvath {

void BuildDataComponent::InitBuildInfo() {
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) {
        Engine::Log::Info("Build info can not be found or empty.");
        return;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // catches.
    const auto json = nlohmann::json::parse(*m_BuildInfoTextAsset, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Warning("Parse build info failure.");
        return;
    }
    // A missing key takes its default, but a key of the wrong type, such as text for
    // InternalGameVersion, throws. Filling a local first keeps a half-read result out of
    // m_BuildInfo.
    try {
        Korvath::BuildInfo info;
        info.GameVersion = json.value("GameVersion", std::string{});
        info.InternalGameVersion = json.value("InternalGameVersion", 0);
        info.CheckVersionUrl = json.value("CheckVersionUrl", std::string{});
        m_BuildInfo = std::move(info);
    } catch (const nlohmann::json::exception&) {
        Engine::Log::Warning("Parse build info failure.");
    }
}

}  // namespace Korvath
