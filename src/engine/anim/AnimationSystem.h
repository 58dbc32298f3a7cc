// Advances every animator, animation player and particle system below the
// registered roots once per frame, in the TweensAndAnimators phase, with the
// scaled game time. Components on inactive nodes or disabled are skipped (and so
// frozen). The components are gathered before any is updated, and each is
// updated only while its node still exists: an event handler or a stopped
// callback may destroy nodes mid-walk.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/scene/Node.h"

#include <vector>

namespace Korvath::Engine {

class Component;

class AnimationSystem {
public:
    explicit AnimationSystem(FrameLoop& loop);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void AddRoot(Node& root);
    void RemoveRoot(const Node& root);

    void Update(float deltaSeconds);

private:
    enum class Kind { Animator, Player, Particles };
    struct Target {
        NodeHandle node;
        Component* component;
        Kind kind;
    };
    void Gather(Node& node);

    FrameLoop& m_Loop;
    int m_Handle = 0;
    std::vector<NodeHandle> m_Roots;
    std::vector<Target> m_Targets;
};

}  // namespace Korvath::Engine
