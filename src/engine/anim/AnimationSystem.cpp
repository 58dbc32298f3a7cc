#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace Korvath::Engine {

AnimationSystem::AnimationSystem(FrameLoop& loop) : m_Loop(loop) {
    m_Update = m_Loop.Add(FramePhase::TweensAndAnimators, [this](float elapsed, float) { Update(elapsed); });
}

AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::AddRoot(Node& root) { m_Roots.push_back(root.Handle()); }

void AnimationSystem::RemoveRoot(const Node& root) {
    std::erase_if(m_Roots, [&](const NodeHandle& h) { return !h || h.Get() == &root; });
    std::erase(m_RootNodes, &root);
    m_RootsVersion = ++s_RootsVersions;
}

bool AnimationSystem::Reaches(const Node& node) const {
    if (!node.ActiveInHierarchy()) return false;
    const Node* top = &node.HierarchyRoot();
    return std::find(m_RootNodes.begin(), m_RootNodes.end(), top) != m_RootNodes.end();
}

void AnimationSystem::Update(float deltaSeconds) {
    std::erase_if(m_Roots, [](const NodeHandle& h) { return !h; });
    // The roots as plain pointers for this update (a destroyed root takes its
    // components out of the enabled lists with it; a removed one leaves both).
    const std::size_t kept = m_RootNodes.size();
    bool same = kept == m_Roots.size();
    for (std::size_t i = 0; same && i < kept; ++i) same = m_RootNodes[i] == m_Roots[i].Get();
    if (!same) {
        m_RootNodes.clear();
        for (const NodeHandle& root : m_Roots) m_RootNodes.push_back(root.Get());
        m_RootsVersion = ++s_RootsVersions;
    }
    const bool seen = m_Loop.Seen();
    Animator::Enabled().ForEach([&](Animator& a) {
        // Whether it is reached changes only with its node's place and activity
        // or with the roots (read each time: an event handler may move nodes).
        const std::uint64_t revision = a.GetNode().HierarchyVersion();
        if (a.m_ReachedBy != this || a.m_ReachedRevision != revision || a.m_ReachedRoots != m_RootsVersion) {
            if (!Reaches(a.GetNode())) return;
            a.m_ReachedBy = this;
            a.m_ReachedRevision = revision;
            a.m_ReachedRoots = m_RootsVersion;
        }
        if (!a.SleepThrough(deltaSeconds, seen)) a.Update(deltaSeconds, seen);
    });
    AnimationPlayer::Enabled().ForEach([&](AnimationPlayer& p) {
        if (Reaches(p.GetNode())) p.Update(deltaSeconds);
    });
    ParticleSystem::Enabled().ForEach([&](ParticleSystem& p) {
        if (Reaches(p.GetNode())) p.Update(deltaSeconds);
    });
}

}  // namespace Korvath::Engine
