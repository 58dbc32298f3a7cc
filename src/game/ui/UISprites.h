// Sprites of the UI atlas by name. The atlas is loaded once; until it is in
// memory a request waits for it (on a later frame), and a node that is gone by
// then gets nothing. A name the atlas lacks is a warning naming it.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace Korvath::UISprites {

inline constexpr const char* AtlasName = "UI";

using Apply = std::function<void(Engine::Node& node, std::shared_ptr<const Engine::Sprite> sprite)>;

// Calls apply with the sprite now when the atlas is loaded, else when it arrives.
void Load(Engine::Node& node, const std::string& spriteName, Apply apply);

}  // namespace Korvath::UISprites
