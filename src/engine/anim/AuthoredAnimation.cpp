/*
 * Applies authored JSON fields to an Animator or AnimationPlayer, loading the controller or clips
 * through the library. Each function first reads and loads everything that can raise a
 * JsonDataError and only then touches the component, which keeps it unchanged when such an error
 * is returned as text.
 */
#include "engine/anim/AuthoredAnimation.h"

#include "engine/anim/JsonReader.h"

#include <vector>

namespace Korvath::Engine {

std::string ConfigureAnimator(Animator& animator, const nlohmann::json& fields, std::string_view source,
                              AnimationLibrary& library) {
    try {
        const JsonReader r(fields, "");
        r.RequireObject();
        const JsonReader name = r["controller"];
        const auto controller = library.Controller(name.String());
        if (!controller) name.Fail("controller not loaded: " + controller.error);
        // Read before the controller is set, so a wrong speed cannot leave the animator half
        // configured.
        const float speed = r.Float("speed", 1);
        animator.SetController(controller.value);
        animator.SetSpeed(speed);
    } catch (const JsonDataError& e) {
        return std::string(source) + ": " + e.what();
    }
    return {};
}

std::string ConfigureAnimationPlayer(AnimationPlayer& player, const nlohmann::json& fields, std::string_view source,
                                     AnimationLibrary& library) {
    try {
        const JsonReader r(fields, "");
        r.RequireObject();
        const JsonReader names = r["clips"];
        // Clips are gathered here first: if the third of three fails to load, the player has not
        // received the first two.
        std::vector<std::shared_ptr<const AnimationClip>> clips;
        for (std::size_t i = 0; i < names.Size(); ++i) {
            const auto clip = library.Clip(names[i].String());
            if (!clip) names[i].Fail("clip not loaded: " + clip.error);
            clips.push_back(clip.value);
        }
        for (auto& clip : clips) player.AddClip(std::move(clip));
    } catch (const JsonDataError& e) {
        return std::string(source) + ": " + e.what();
    }
    return {};
}

}  // namespace Korvath::Engine
