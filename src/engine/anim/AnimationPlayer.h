// Plays named clips on its node one at a time, without a state machine: the
// building sequences of rooms and facilities and the light of a fallen trainee.
// A clip that does not loop ends on its last pose and the player stops.
// Updated by the AnimationSystem in the TweensAndAnimators phase.
#pragma once

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/anim/ClipPlayhead.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

class AnimationPlayer final : public Component {
public:
    // Clips are found by their name; a clip with the name of an earlier one replaces it.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void SetSpriteResolver(SpriteResolver resolver) { m_Bindings.SetSpriteResolver(std::move(resolver)); }

    // Starts the clip from its beginning; false (with a warning) for an unknown name.
    bool Play(std::string_view clipName);
    void Stop() { m_Playing = -1; }
    [[nodiscard]] bool IsPlaying() const { return m_Playing >= 0; }
    [[nodiscard]] bool IsPlaying(std::string_view clipName) const;
    // Seconds; 0 for an unknown clip.
    [[nodiscard]] float GetClipLength(std::string_view clipName) const;

    void Update(float deltaSeconds);

    // The players that are active and enabled, for the AnimationSystem.
    [[nodiscard]] static EnabledList<AnimationPlayer>& Enabled() { return s_Enabled; }

    void AddEventHandler(std::string functionName, AnimationEventHandler handler) {
        m_Handlers.Add(std::move(functionName), std::move(handler));
    }

protected:
    void OnEnable() override { s_Enabled.Add(this); }
    void OnDisable() override { s_Enabled.Remove(this); }
    void OnDestroy() override { s_Enabled.Remove(this); }

private:
    static inline EnabledList<AnimationPlayer> s_Enabled;

    [[nodiscard]] int Find(std::string_view clipName) const;

    std::vector<std::shared_ptr<const AnimationClip>> m_Clips;
    int m_Playing = -1;
    ClipPlayhead m_Playhead;
    bool m_Bound = false;
    AnimationBindings m_Bindings;
    PoseBuffer m_Pose;
    AnimationEventHandlers m_Handlers;
    std::vector<AnimationEvent> m_Crossed;
};

}  // namespace Korvath::Engine
