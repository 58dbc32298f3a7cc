// Reads particle effect settings, from a "*.particles.json" file or from the
// fields of a ParticleSystem authored in a template (the same object). Every
// member is optional and keeps the default of ParticleSettings when absent:
//
// {
//   "duration": 1.0, "looping": false, "playOnAwake": true,
//   "maxParticles": 30,
//   "simulationSpace": "local",              local | world
//   "lifetime": [0.6, 1.0],                  seconds: a number or [min, max]
//   "startSpeed": [2, 4],                    world units per second
//   "startSize": 0.2,                        world units
//   "startColor": "#ffd54aff",
//   "direction": 90, "spread": 60,           degrees; 0 = +x, 90 = up; spread = full cone
//   "shape": { "type": "circle", "radius": 0.3, "size": [1, 1], "scale": [1, 1] },
//                                            point | circle (flies outwards) | box
//   "gravity": [0, -9.8],                    world units per second², world space
//   "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 20 } ] },
//   "colorOverLifetime": [ { "time": 0, "color": "#ffffffff" }, { "time": 1, "color": "#ffffff00" } ],
//   "sizeOverLifetime": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0.2 } ],
//   "sprite": "Coin", "sortingLayer": "Effect", "orderInLayer": 5
// }
#pragma once

#include "engine/particles/ParticleSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Korvath::Engine {

struct ParticleSettingsResult {
    std::optional<ParticleSettings> settings;
    std::string error;  // names the source, the JSON path and what was wrong
    [[nodiscard]] explicit operator bool() const { return settings.has_value(); }
};

[[nodiscard]] ParticleSettingsResult ParseParticleSettings(std::string_view text, std::string_view source);
[[nodiscard]] ParticleSettingsResult ReadParticleSettings(const nlohmann::json& fields, std::string_view source);
[[nodiscard]] ParticleSettingsResult LoadParticleSettings(const std::filesystem::path& file);

}  // namespace Korvath::Engine
