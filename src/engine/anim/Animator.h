// Plays an animator controller on its node: keeps the parameter values, the
// current state and its playhead, runs the transitions whose conditions hold,
// blends two states while a transition lasts, writes the sampled pose to the
// node's children and delivers the clips' events to named handlers.
//
// Updated by the AnimationSystem in the TweensAndAnimators phase. A disabled
// animator (or one on an inactive node) is frozen: its playhead, state and pose
// stay as they were until it is enabled again.
#pragma once

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayhead.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

class Animator final : public Component {
public:
    // Starts the controller's default state with the default parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }
    void SetSpriteResolver(SpriteResolver resolver) { m_Bindings.SetSpriteResolver(std::move(resolver)); }

    // Unknown names, or a name of the other type, are warned about once and ignored.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;

    // Multiplies every state's speed.
    void SetSpeed(float speed);
    [[nodiscard]] float Speed() const { return m_Speed; }

    // seen: the frame will be drawn. An unseen frame keeps everything but the look:
    // states, transitions, events and the step keys (node activity, sprites) run as
    // always, the in-between pose of the parts is skipped (the next seen frame poses
    // them from the playhead).
    //
    // An animator without step keys goes further: after an unseen frame it works
    // out how many more frames of the same length pass before one that does
    // something (fires an event, starts or ends a transition, wraps a looping clip
    // that has events), and sleeps through the ones before it, only counting them.
    // Whatever reads or changes it (the playhead, a parameter value, its speed, a
    // state played, a seen frame or another frame length) first brings its
    // playheads up to date with the float sums those frames would have made.
    void Update(float deltaSeconds, bool seen = true);
    // The sleeping part of Update, for the AnimationSystem, which knows the
    // animator is active and enabled: true when the frame was only counted.
    bool SleepThrough(float deltaSeconds, bool seen) {
        if (m_SleepLeft == 0 || m_ValuesMoved != 0 || seen || deltaSeconds != m_SleepStep) return false;
        --m_SleepLeft;
        ++m_Slept;
        return true;
    }

    // The animators that are active and enabled, for the AnimationSystem.
    [[nodiscard]] static EnabledList<Animator>& Enabled() { return s_Enabled; }

    // The state being played, or the one being left while a transition lasts.
    [[nodiscard]] const std::string& CurrentStateName() const;
    [[nodiscard]] bool IsName(std::string_view state) const { return CurrentStateName() == state; }
    // Playhead over the current clip's length; counts on past 1 (loops, held ends).
    [[nodiscard]] float NormalizedTime() const;
    [[nodiscard]] bool IsInTransition() const { return m_InTransition; }
    // The state that a transition is going to; empty when none is.
    [[nodiscard]] std::string_view NextStateName() const;
    // Current state is `state`, no transition, normalized time at least 1: what a
    // routine awaits after setting the parameter that starts the state. A state
    // awaited this way must leave by a condition, not by exit time 1 alone, or it is
    // left on the very update that completes it and never seen completed.
    [[nodiscard]] bool IsStateCompleted(std::string_view state) const;
    // Length in seconds of the clip the state would play now (variants follow their
    // parameter); 0 for an unknown state.
    [[nodiscard]] float GetStateLength(std::string_view state) const;
    // Jumps to a state at a normalized time, ending any transition.
    void Play(std::string_view state, float normalizedTime = 0);

    void AddEventHandler(std::string functionName, AnimationEventHandler handler) {
        m_Handlers.Add(std::move(functionName), std::move(handler));
    }
    void RemoveEventHandler(std::string_view functionName) { m_Handlers.Remove(functionName); }

protected:
    void OnEnable() override { s_Enabled.Add(this); }
    void OnDisable() override { s_Enabled.Remove(this); }
    void OnDestroy() override { s_Enabled.Remove(this); }

private:
    friend class AnimationSystem;
    static inline EnabledList<Animator> s_Enabled;

    struct Playback {
        int state = 0;
        ClipPlayhead playhead;
    };
    [[nodiscard]] int Parameter(std::string_view name, AnimatorParameterType type) const;
    void SetValue(int parameter, float value);
    void WarnParameter(std::string_view name) const;
    [[nodiscard]] const AnimationClip& ClipOf(int state) const;
    [[nodiscard]] bool Loops(int state) const { return Loops(state, ClipOf(state)); }
    [[nodiscard]] bool Loops(int state, const AnimationClip& clip) const { return m_Controller->states[state].loop.value_or(clip.loop); }
    [[nodiscard]] float Normalized(const Playback& p) const { return Normalized(p, ClipOf(p.state)); }
    [[nodiscard]] static float Normalized(const Playback& p, const AnimationClip& clip) {
        return clip.length > 0 ? p.playhead.time / clip.length : 1.0f;
    }
    // What one frame of `seconds` adds to the playback's playhead.
    [[nodiscard]] float Increment(const Playback& p, float seconds) const;
    void Step(Playback& p, float seconds, bool fireEvents) {
        const AnimationClip& clip = ClipOf(p.state);
        Step(p, clip, Loops(p.state, clip), seconds, fireEvents);
    }
    void Step(Playback& p, const AnimationClip& clip, bool loops, float seconds, bool fireEvents);
    [[nodiscard]] bool ConditionsHold(const AnimatorTransition& t) const;
    [[nodiscard]] const std::vector<const AnimatorTransition*>& Holding();
    void StartTransitions(float normalizedBefore, float normalizedAfter, bool loops);
    void SampleAndApply(bool seen);

    // Applies the frames slept through so far (reading the playhead is no change).
    void CatchUp() const;
    // Whether the parameter changes what a frame adds to a playhead now.
    [[nodiscard]] bool Steers(int parameter) const;
    // Caught up, and awake for the next frame.
    void Wake();
    void PlanSleep(float deltaSeconds);
    // Frames from now to the first one whose update does more than move the
    // playheads: 1 for the next frame, NeverSteps while nothing is coming.
    [[nodiscard]] std::uint64_t FramesToNextEvent(float seconds);
    [[nodiscard]] static std::uint64_t FramesToEvent(const Playback& p, const AnimationClip& clip, bool loops, float increment);
    [[nodiscard]] static std::uint64_t FramesToExit(const AnimatorTransition& t, const Playback& p, const AnimationClip& clip,
                                                    bool loops, float increment);

    std::shared_ptr<const AnimatorController> m_Controller;
    // Per state, the transitions that may leave it, in the order they are tried:
    // an update looks at these instead of every transition of the controller.
    std::vector<std::vector<const AnimatorTransition*>> m_TransitionsFrom;
    // Of those, the ones whose conditions held at the last look, and what it saw.
    std::vector<const AnimatorTransition*> m_Holding;
    int m_HoldingState = -1;
    std::uint64_t m_HoldingVersion = 0;
    std::uint64_t m_ValuesVersion = 0;  // moves with every change of a parameter value
    std::vector<float> m_Values;
    mutable std::vector<std::string> m_WarnedParameters;
    float m_Speed = 1;
    // Mutable: a sleeping animator catches its playheads up when they are read.
    mutable Playback m_Current;
    mutable Playback m_Next;
    bool m_InTransition = false;
    mutable float m_TransitionElapsed = 0;
    float m_SleepStep = 0;              // the frame length the sleep was planned for
    std::uint64_t m_SleepLeft = 0;      // frames still to sleep through
    mutable std::uint64_t m_Slept = 0;  // frames slept through, not yet applied
    std::vector<float> m_PlannedValues;  // the parameter values the sleep was planned with
    int m_ValuesMoved = 0;               // how many of them differ now
    float m_TransitionDuration = 0;
    bool m_Bound = false;
    AnimationBindings m_Bindings;
    PoseBuffer m_PoseA, m_PoseB, m_PoseOut;
    AnimationEventHandlers m_Handlers;
    std::vector<AnimationEvent> m_Crossed;
    bool m_ClipsKeySteps = false;  // some clip of the controller has a step curve
    // Which system last found the animator under one of its roots, at which
    // version of its node's place and which of its roots: it still is while
    // those hold.
    const void* m_ReachedBy = nullptr;
    std::uint64_t m_ReachedRevision = 0;
    std::uint64_t m_ReachedRoots = 0;
};

}  // namespace Korvath::Engine
