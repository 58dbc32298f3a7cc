#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>

namespace Korvath::Engine {

AnimationSystem::AnimationSystem(FrameLoop& loop) : m_Loop(loop) {
    m_Handle = m_Loop.Add(FramePhase::TweensAndAnimators, [this](float elapsed, float) { Update(elapsed); });
}

AnimationSystem::~AnimationSystem() { m_Loop.Remove(m_Handle); }

void AnimationSystem::AddRoot(Node& root) { m_Roots.push_back(root.Handle()); }

void AnimationSystem::RemoveRoot(const Node& root) {
    std::erase_if(m_Roots, [&](const NodeHandle& h) { return !h || h.Get() == &root; });
}

bool AnimationSystem::Reaches(const Node& node) const {
    if (!node.ActiveInHierarchy()) return false;
    const Node* top = &node.HierarchyRoot();
    return std::any_of(m_Roots.begin(), m_Roots.end(), [top](const NodeHandle& h) { return h.Get() == top; });
}

void AnimationSystem::Update(float deltaSeconds) {
    std::erase_if(m_Roots, [](const NodeHandle& h) { return !h; });
    const bool seen = m_Loop.Seen();
    Animator::Enabled().ForEach([&](Animator& a) {
        if (Reaches(a.GetNode())) a.Update(deltaSeconds, seen);
    });
    AnimationPlayer::Enabled().ForEach([&](AnimationPlayer& p) {
        if (Reaches(p.GetNode())) p.Update(deltaSeconds);
    });
    ParticleSystem::Enabled().ForEach([&](ParticleSystem& p) {
        if (Reaches(p.GetNode())) p.Update(deltaSeconds);
    });
}

}  // namespace Korvath::Engine
