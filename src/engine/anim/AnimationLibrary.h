// Loads animator controllers and clips by asset name ("Assets/Game/Animations/
// Trainee.controller.json") and keeps them, so that every character of a kind
// shares one controller and a clip used by several controllers is read once.
// A controller's clip paths are relative to its own folder. Loads are
// synchronous (a character's controller is needed when its template is
// instantiated); a failed load is not kept, so a later call tries again.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LoadResult.h"
#include "engine/assets/AssetRoots.h"

#include <map>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class AnimationLibrary {
public:
    explicit AnimationLibrary(AssetRoots roots) : m_Roots(std::move(roots)) {}

    [[nodiscard]] LoadResult<AnimatorController> Controller(std::string_view assetName);
    [[nodiscard]] LoadResult<AnimationClip> Clip(std::string_view assetName);
    // Forgets everything kept; objects already handed out stay valid.
    void Clear();

private:
    AssetRoots m_Roots;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> m_Controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_Clips;
};

}  // namespace Korvath::Engine
