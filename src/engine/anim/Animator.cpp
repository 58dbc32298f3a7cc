#include "engine/anim/Animator.h"

#include "engine/anim/RepeatedSum.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvath::Engine {

namespace {
// Lets CurrentStateName return a reference when there is no controller.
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
    m_Slept = 0;
    m_SleepLeft = 0;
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

// Returns -1 for an unknown name, a different type or no controller. Setters then do nothing and
// getters return false or 0.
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

// Looked up anew on each call, so changing the variant parameter swaps the clip in the middle of a
// state while the playhead keeps its time in seconds. A state without a variant parameter passes
// 0.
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

float Animator::NormalizedTime() const {
    if (!m_Controller) return 0.0f;
    CatchUp();
    return Normalized(m_Current);
}

// False during a transition, even if the state being left has reached its end.
bool Animator::IsStateCompleted(std::string_view state) const {
    // The state cannot change while asleep: only the time needs catching up.
    return m_Controller && !m_InTransition && IsName(state) && NormalizedTime() >= 1.0f;
}

void Animator::SetSpeed(float speed) {
    if (speed == m_Speed) return;
    Wake();
    m_Speed = speed;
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
    Wake();
    m_InTransition = false;
    m_Current.state = index;
    m_Current.playhead = {std::max(0.0f, normalizedTime) * ClipOf(index).length, true};
}

float Animator::Increment(const Playback& p, float seconds) const {
    const AnimatorState& s = m_Controller->states[p.state];
    const float speed = s.speed * (s.speedParameter >= 0 ? m_Values[s.speedParameter] : 1.0f);
    return std::max(0.0f, seconds * speed);
}

void Animator::Step(Playback& p, const AnimationClip& clip, bool loops, float seconds, bool fireEvents) {
    p.playhead.Step(clip, loops, Increment(p, seconds), fireEvents ? &m_Crossed : nullptr);
}

// All conditions must hold, so a transition without any passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const TransitionCondition& c : t.conditions) {
        const float v = m_Values[c.parameter];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::IsTrue: holds = v != 0; break;
            case ConditionMode::IsFalse: holds = v == 0; break;
            case ConditionMode::Greater: holds = v > c.threshold; break;
            case ConditionMode::Less: holds = v < c.threshold; break;
            // A tolerance is used because values are floats, and an exact comparison could miss a
            // value that was computed.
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
    // The frames slept so far ran with the old value: applied now if their steps
    // depend on it (a state's speed parameter), later otherwise.
    if (m_Slept > 0 && Steers(parameter)) CatchUp();
    // A value set and set back before the next frame (a queue's step and stop)
    // changes nothing that frame will do: the sleep goes on if they match again.
    if (m_SleepLeft > 0) {
        const float planned = m_PlannedValues[static_cast<std::size_t>(parameter)];
        m_ValuesMoved += static_cast<int>(value != planned) - static_cast<int>(kept != planned);
    }
    kept = value;
    ++m_ValuesVersion;
}

const std::vector<const AnimatorTransition*>& Animator::Holding() {
    // The transitions whose conditions hold change only with the state or a parameter.
    if (m_HoldingState != m_Current.state || m_HoldingVersion != m_ValuesVersion) {
        m_Holding.clear();
        for (const AnimatorTransition* t : m_TransitionsFrom[m_Current.state])
            if (ConditionsHold(*t)) m_Holding.push_back(t);
        m_HoldingState = m_Current.state;
        m_HoldingVersion = m_ValuesVersion;
    }
    return m_Holding;
}

void Animator::StartTransitions(float before, float after, bool loops) {
    for (const AnimatorTransition* holding : Holding()) {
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
    if (SleepThrough(deltaSeconds, seen)) return;
    CatchUp();
    m_SleepLeft = 0;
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
    // Planned before the handlers run: one may change a parameter (which wakes it
    // again) or destroy the animator.
    if (!seen) PlanSleep(deltaSeconds);

    m_Handlers.DispatchAll(m_Crossed, GetNode());
}

bool Animator::Steers(int parameter) const {
    const auto steers = [&](const Playback& p) {
        const AnimatorState& s = m_Controller->states[p.state];
        return s.speedParameter == parameter;
    };
    return steers(m_Current) || (m_InTransition && steers(m_Next));
}

void Animator::CatchUp() const {
    if (m_Slept == 0) return;
    // Sleeping never spans a step of a started playhead, an event, a transition's
    // start or end: each of those frames only added the same increments.
    const float seconds = m_SleepStep * m_Speed;
    m_Current.playhead.time = AddRepeatedly(m_Current.playhead.time, Increment(m_Current, seconds), m_Slept);
    if (m_InTransition) {
        m_Next.playhead.time = AddRepeatedly(m_Next.playhead.time, Increment(m_Next, seconds), m_Slept);
        m_TransitionElapsed = AddRepeatedly(m_TransitionElapsed, seconds, m_Slept);
    }
    m_Slept = 0;
}

void Animator::Wake() {
    CatchUp();
    m_SleepLeft = 0;
}

void Animator::PlanSleep(float deltaSeconds) {
    m_SleepStep = deltaSeconds;
    m_SleepLeft = 0;
    // Unseen frames still set the step keys of such an animator.
    if (m_ClipsKeySteps) return;
    const std::uint64_t next = FramesToNextEvent(deltaSeconds * m_Speed);
    if (next <= 1) return;
    m_SleepLeft = next - 1;
    m_PlannedValues = m_Values;
    m_ValuesMoved = 0;
}

std::uint64_t Animator::FramesToNextEvent(float seconds) {
    // The first step of a started playhead takes its start time in: not slept through.
    if (!std::isfinite(seconds) || m_Current.playhead.started) return 1;
    if (m_InTransition) {
        if (m_Next.playhead.started || !(seconds >= 0) || !(m_TransitionElapsed >= 0)) return 1;
        const AnimationClip& next = ClipOf(m_Next.state);
        return std::min(StepsToReach(m_TransitionElapsed, seconds, m_TransitionDuration),
                        FramesToEvent(m_Next, next, Loops(m_Next.state, next), Increment(m_Next, seconds)));
    }
    const AnimationClip& clip = ClipOf(m_Current.state);
    const bool loops = Loops(m_Current.state, clip);
    const float increment = Increment(m_Current, seconds);
    std::uint64_t frames = FramesToEvent(m_Current, clip, loops, increment);
    for (const AnimatorTransition* t : Holding()) {
        if (!t->hasExitTime) return 1;
        frames = std::min(frames, FramesToExit(*t, m_Current, clip, loops, increment));
    }
    return frames;
}

// The frames until a step crosses one of the clip's events, as ClipPlayhead::Step
// finds them; for a looping clip also until a step wraps it (such a step is left
// to the full update, whatever it crosses).
std::uint64_t Animator::FramesToEvent(const Playback& p, const AnimationClip& clip, bool loops, float increment) {
    if (clip.events.empty()) return NeverSteps;
    const float x = p.playhead.time;
    const float length = clip.length;
    float first = std::numeric_limits<float>::infinity();
    if (!loops || length <= 0) {
        for (const AnimationEvent& e : clip.events)
            if (e.time > x) first = std::min(first, e.time);
        return StepsToReach(x, increment, first);
    }
    const float pass = std::floor(x / length);
    first = FirstFloatWhere([&](float t) { return std::floor(t / length) > pass; }, (pass + 1) * length);
    const float base = pass * length;
    for (const AnimationEvent& e : clip.events)
        if (base + e.time > x) first = std::min(first, base + e.time);
    return StepsToReach(x, increment, first);
}

// The frames until an exit-time transition whose conditions hold is reached, by
// the test StartTransitions makes.
std::uint64_t Animator::FramesToExit(const AnimatorTransition& t, const Playback& p, const AnimationClip& clip, bool loops,
                                     float increment) {
    const float x = p.playhead.time;
    const float length = clip.length;
    const float exit = t.exitTime;
    if (loops && exit < 1) {
        if (length <= 0) return NeverSteps;  // the normalized time stays 1
        const float now = x / length;
        if (now == 0 && exit == 0) return 1;
        const float crossed = std::floor(now - exit);
        const float at = FirstFloatWhere([&](float s) { return std::floor(s / length - exit) > crossed; }, (crossed + 1 + exit) * length);
        return StepsToReach(x, increment, at);
    }
    if (length <= 0) return 1.0f >= exit ? 1 : NeverSteps;
    return StepsToReach(x, increment, FirstFloatWhere([&](float s) { return s / length >= exit; }, exit * length));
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
