// Sprites of an atlas by name (the screens' come from "UI"). The atlas is
// loaded once; until it is in memory a request waits for it (on a later frame),
// and a node that is gone by then gets nothing. A name the atlas lacks is a
// warning naming both.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace Korvath::UISprites {

inline constexpr const char* UIAtlas = "UI";

using Apply = std::function<void(Engine::Node& node, std::shared_ptr<const Engine::Sprite> sprite)>;

// Calls apply with the sprite now when the atlas is loaded, else when it arrives.
void Load(Engine::Node& node, const std::string& atlasName, const std::string& spriteName, Apply apply);

}  // namespace Korvath::UISprites
