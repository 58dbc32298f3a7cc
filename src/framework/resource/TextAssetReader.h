// Loads a text asset and parses it: the one path by which configs, data tables
// and term files are read. Exactly one of the two answers comes, on a later frame:
// parsed(name, duration, userData) once parse accepted the text, or failed(name,
// error, userData) when the load failed, the asset was not text, or parse refused it.
#pragma once

#include "framework/resource/ResourceManager.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>

namespace Korvath::Framework {

struct TextAssetHandlers {
    std::function<bool(std::string_view text, const std::string& assetName, std::string& error)> parse;
    std::function<void(const std::string& assetName, float duration, const std::any& userData)> parsed;
    std::function<void(const std::string& assetName, const std::string& error, const std::any& userData)> failed;
};

void ReadTextAsset(ResourceManager& resources, const std::string& assetName, int priority, TextAssetHandlers handlers,
                   std::any userData);

}  // namespace Korvath::Framework
