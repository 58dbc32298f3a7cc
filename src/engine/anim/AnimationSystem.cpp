#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <typeinfo>

namespace Korvath::Engine {

AnimationSystem::AnimationSystem(FrameLoop& loop) : m_Loop(loop) {
    m_Handle = m_Loop.Add(FramePhase::TweensAndAnimators, [this](float elapsed, float) { Update(elapsed); });
}

AnimationSystem::~AnimationSystem() { m_Loop.Remove(m_Handle); }

void AnimationSystem::AddRoot(Node& root) { m_Roots.push_back(root.Handle()); }

void AnimationSystem::RemoveRoot(const Node& root) {
    std::erase_if(m_Roots, [&](const NodeHandle& h) { return !h || h.Get() == &root; });
}

void AnimationSystem::Gather(Node& node) {
    if (!node.ActiveSelf()) return;
    for (const auto& c : node.Components()) {
        if (!c->IsEnabled()) continue;
        // Exact type checks (the three classes are final): most components met on the
        // walk are renderers, and a failed dynamic_cast for each would cost more than
        // the animation itself.
        const std::type_info& type = typeid(*c);
        if (type == typeid(Animator)) {
            m_Targets.push_back({node.Handle(), c.get(), Kind::Animator});
        } else if (type == typeid(AnimationPlayer)) {
            m_Targets.push_back({node.Handle(), c.get(), Kind::Player});
        } else if (type == typeid(ParticleSystem)) {
            m_Targets.push_back({node.Handle(), c.get(), Kind::Particles});
        }
    }
    for (const auto& child : node.Children()) Gather(*child);
}

void AnimationSystem::Update(float deltaSeconds) {
    m_Targets.clear();
    std::erase_if(m_Roots, [](const NodeHandle& h) { return !h; });
    for (const NodeHandle& root : m_Roots)
        if (root->ActiveInHierarchy()) Gather(*root.Get());
    for (const Target& t : m_Targets) {
        if (!t.node) continue;
        switch (t.kind) {
            case Kind::Animator: static_cast<Animator*>(t.component)->Update(deltaSeconds); break;
            case Kind::Player: static_cast<AnimationPlayer*>(t.component)->Update(deltaSeconds); break;
            case Kind::Particles: static_cast<ParticleSystem*>(t.component)->Update(deltaSeconds); break;
        }
    }
}

}  // namespace Korvath::Engine
