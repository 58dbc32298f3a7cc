#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

namespace {
const std::string NoState;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    // Without a step curve in any clip an unseen frame has nothing to pose at all.
    m_ClipsKeySteps = false;
    if (m_Controller)
        for (const AnimatorState& state : m_Controller->states)
            for (const ClipVariant& variant : state.variants)
                for (const AnimationCurve& curve : variant.clip->curves) m_ClipsKeySteps = m_ClipsKeySteps || IsStepProperty(curve.property);
    m_Values.clear();
    ++m_ValuesVersion;
    m_TransitionsFrom.clear();
    m_InTransition = false;
    m_Current = {};
    if (!m_Controller) return;
    for (const AnimatorParameter& p : m_Controller->parameters) m_Values.push_back(p.defaultValue);
    m_TransitionsFrom.resize(m_Controller->states.size());
    for (int state = 0; state < static_cast<int>(m_TransitionsFrom.size()); ++state)
        for (const AnimatorTransition& t : m_Controller->transitions)
            // An Any transition into the state already playing would restart it every frame.
            if (t.from == state || (t.from == AnimatorController::AnyState && t.to != state)) m_TransitionsFrom[state].push_back(&t);
    m_Current.state = m_Controller->defaultState;
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    if (index < 0 || m_Controller->parameters[index].type != type) {
        WarnParameter(name);
        return -1;
    }
    return index;
}

void Animator::WarnParameter(std::string_view name) const {
    if (std::find(m_WarnedParameters.begin(), m_WarnedParameters.end(), name) != m_WarnedParameters.end()) return;
    m_WarnedParameters.emplace_back(name);
    Log::Warning("Animator on '{}' has no parameter '{}' of that type", GetNode().Path(), name);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) SetValue(i, value ? 1.0f : 0.0f);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float); i >= 0) SetValue(i, value);
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && m_Values[i] != 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? m_Values[i] : 0.0f;
}

const AnimationClip& Animator::ClipOf(int state) const {
    const AnimatorState& s = m_Controller->states[state];
    return s.ClipFor(s.variantParameter >= 0 ? m_Values[s.variantParameter] : 0.0f);
}

const std::string& Animator::CurrentStateName() const {
    return m_Controller ? m_Controller->states[m_Current.state].name : NoState;
}

std::string_view Animator::NextStateName() const {
    return m_InTransition ? std::string_view(m_Controller->states[m_Next.state].name) : std::string_view();
}

float Animator::NormalizedTime() const { return m_Controller ? Normalized(m_Current) : 0.0f; }

bool Animator::IsStateCompleted(std::string_view state) const {
    return m_Controller && !m_InTransition && IsName(state) && NormalizedTime() >= 1.0f;
}

float Animator::GetStateLength(std::string_view state) const {
    const int index = m_Controller ? m_Controller->FindState(state) : -1;
    return index >= 0 ? ClipOf(index).length : 0.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = m_Controller ? m_Controller->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", GetNode().Path(), state);
        return;
    }
    m_InTransition = false;
    m_Current.state = index;
    m_Current.playhead = {std::max(0.0f, normalizedTime) * ClipOf(index).length, true};
}

void Animator::Step(Playback& p, const AnimationClip& clip, bool loops, float seconds, bool fireEvents) {
    const AnimatorState& s = m_Controller->states[p.state];
    const float speed = s.speed * (s.speedParameter >= 0 ? m_Values[s.speedParameter] : 1.0f);
    p.playhead.Step(clip, loops, seconds * speed, fireEvents ? &m_Crossed : nullptr);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const float v = m_Values[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::IsTrue: holds = v != 0; break;
            case ConditionMode::IsFalse: holds = v == 0; break;
            case ConditionMode::Greater: holds = v > c.threshold; break;
            case ConditionMode::Less: holds = v < c.threshold; break;
            case ConditionMode::Equals: holds = std::fabs(v - c.threshold) < 1e-5f; break;
            case ConditionMode::NotEquals: holds = std::fabs(v - c.threshold) >= 1e-5f; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::SetValue(int parameter, float value) {
    float& kept = m_Values[static_cast<std::size_t>(parameter)];
    if (kept == value) return;
    kept = value;
    ++m_ValuesVersion;
}

void Animator::StartTransitions(float before, float after, bool loops) {
    // The transitions whose conditions hold change only with the state or a parameter.
    if (m_HoldingState != m_Current.state || m_HoldingVersion != m_ValuesVersion) {
        m_Holding.clear();
        for (const AnimatorTransition* t : m_TransitionsFrom[m_Current.state])
            if (ConditionsHold(*t)) m_Holding.push_back(t);
        m_HoldingState = m_Current.state;
        m_HoldingVersion = m_ValuesVersion;
    }
    for (const AnimatorTransition* holding : m_Holding) {
        const AnimatorTransition& t = *holding;
        if (t.hasExitTime) {
            bool reached = after >= t.exitTime;
            // A looping state offers a short exit time once per loop, when it is crossed.
            if (loops && t.exitTime < 1) {
                const float frac = t.exitTime;
                reached = std::floor(after - frac) > std::floor(before - frac) || (before == 0 && frac == 0);
            }
            if (!reached) continue;
        }
        m_Next = {t.to, {}};
        if (t.duration <= 0) {
            m_Current = m_Next;
        } else {
            m_InTransition = true;
            m_TransitionElapsed = 0;
            m_TransitionDuration = t.duration;
        }
        return;
    }
}

void Animator::Update(float deltaSeconds, bool seen) {
    if (!m_Controller || !IsActiveAndEnabled()) return;
    if (!m_Bound) {
        m_Bindings.SetRoot(GetNode());
        m_Bound = true;
    }
    const float seconds = deltaSeconds * m_Speed;
    m_Crossed.clear();
    if (m_InTransition) {
        // Only the destination's events fire once a transition has begun.
        Step(m_Current, seconds, false);
        Step(m_Next, seconds, true);
        m_TransitionElapsed += seconds;
        if (m_TransitionElapsed >= m_TransitionDuration) {
            m_Current = m_Next;
            m_InTransition = false;
        }
    } else {
        const AnimationClip& clip = ClipOf(m_Current.state);
        const bool loops = Loops(m_Current.state, clip);
        const float before = Normalized(m_Current, clip);
        Step(m_Current, clip, loops, seconds, true);
        StartTransitions(before, Normalized(m_Current, clip), loops);
    }
    SampleAndApply(seen);

    m_Handlers.DispatchAll(m_Crossed, GetNode());
}

void Animator::SampleAndApply(bool seen) {
    if (!seen && !m_ClipsKeySteps) return;
    const AnimationClip& current = ClipOf(m_Current.state);
    if (!seen && !m_Bindings.KeysSteps(current)) return;
    m_Bindings.Reset(m_PoseA);
    // Unseen, step keys come from the state being left, as a blend would keep them.
    m_Bindings.Sample(current, current.SampleTime(m_Current.playhead.time, Loops(m_Current.state, current)), m_PoseA, !seen);
    if (!m_InTransition || !seen) {
        m_Bindings.Apply(m_PoseA);
        return;
    }
    const AnimationClip& next = ClipOf(m_Next.state);
    m_Bindings.Reset(m_PoseB);
    m_Bindings.Sample(next, next.SampleTime(m_Next.playhead.time, Loops(m_Next.state)), m_PoseB);
    m_Bindings.Blend(m_PoseA, m_PoseB, std::clamp(m_TransitionElapsed / m_TransitionDuration, 0.0f, 1.0f), m_PoseOut);
    m_Bindings.Apply(m_PoseOut);
}

}  // namespace Korvath::Engine
