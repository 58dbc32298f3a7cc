// Advances every animator, animation player and particle system below the
// registered roots once per frame, in the TweensAndAnimators phase, with the
// scaled game time. Components on inactive nodes or disabled are skipped (and so
// frozen). The system walks the components' own lists of the enabled ones, not the
// tree: animators first, then players, then particle systems, each in the order
// they were enabled. One destroyed or disabled by an event handler mid-update is
// skipped; one enabled mid-update starts on the next frame.
//
// In an unseen frame (FrameLoop::Seen) animators skip the in-between pose.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

namespace Korvath::Engine {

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
    // Active in the hierarchy and below one of this system's roots (another
    // application in the same process has roots of its own).
    [[nodiscard]] bool Reaches(const Node& node) const;

    FrameLoop& m_Loop;
    Subscription m_Update;
    std::vector<NodeHandle> m_Roots;
    std::vector<const Node*> m_RootNodes;  // m_Roots, read once an update
    // Moves when m_RootNodes changes; counted across systems, so no two systems
    // (one made where another was) ever share one.
    static inline std::uint64_t s_RootsVersions = 0;
    std::uint64_t m_RootsVersion = ++s_RootsVersions;
};

}  // namespace Korvath::Engine
