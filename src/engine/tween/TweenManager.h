// Runs every tween, authored (TweenAnimation) or made in code (DOMove and
// friends), once per frame in FramePhase::TweensAndAnimators, in creation order.
// A tween made, played or restarted during an update (by a callback or a chain)
// starts moving on the next one; before the update, it moves in this frame. Within one
// tween's update the order is: value written, OnUpdate, then on the last step
// OnComplete. Callbacks may create, restart or kill any tween, their own too.
// A tween whose target node is destroyed is killed without callbacks.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTargetRegistry.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Korvath::Engine {

struct TweenSettings {
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // −1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;         // the end value is an offset from the start
    bool ignoreTimeScale = false;  // runs on real time (UI fades while paused)
    bool autoKill = true;
};

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The loop must outlive the manager.
    void AddToFrameLoop(FrameLoop& loop);
    void Update(float elapsed, float realElapsed);

    [[nodiscard]] TweenTargetRegistry& Targets() { return m_Targets; }
    [[nodiscard]] const TweenTargetRegistry& Targets() const { return m_Targets; }

    // A tween of any binding. Without `from`, it starts from the target's value
    // at the moment it first moves. playing false: created paused (authored tweens).
    TweenHandle Create(TweenBinding binding, TweenValue to, TweenSettings settings,
                       std::optional<TweenValue> from = std::nullopt, bool playing = true);

    TweenHandle DOMove(Node& node, const Vector3& worldTarget, float duration, Ease ease = Ease::OutQuad);
    TweenHandle DOLocalMove(Node& node, const Vector3& localTarget, float duration, Ease ease = Ease::OutQuad);
    TweenHandle DOLocalMoveY(Node& node, float localY, float duration, Ease ease = Ease::OutQuad);
    TweenHandle DOScale(Node& node, const Vector3& scale, float duration, Ease ease = Ease::OutQuad);
    TweenHandle DOValue(std::function<float()> getter, std::function<void(float)> setter, float to,
                        float duration, Ease ease = Ease::OutQuad);

    [[nodiscard]] std::size_t ActiveCount() const { return m_ById.size(); }

private:
    friend class TweenHandle;
    enum class State { Paused, Playing, Completed };
    struct Tween {
        std::uint32_t id = 0;
        TweenBinding binding;
        TweenSettings settings;
        std::optional<TweenValue> from;
        TweenValue to;
        TweenValue start, end;  // valid once resolved
        bool resolved = false;
        float time = 0;  // since (re)start, delay included
        State state = State::Paused;
        bool killed = false;
        std::uint64_t heldIn = 0;  // the update during which it was (re)started
        std::function<void()> onComplete, onUpdate;
    };

    [[nodiscard]] Tween* Find(std::uint32_t id) const;
    bool Resolve(Tween& t);
    void Apply(Tween& t, const TweenValue& v);
    [[nodiscard]] TweenValue ValueAt(const Tween& t, float elapsed) const;
    [[nodiscard]] TweenValue FinalValue(const Tween& t) const;
    void Step(Tween& t, float dt);
    void CompleteTween(Tween& t, bool withCallbacks);
    void KillTween(Tween& t);
    void Restart(Tween& t, bool play);
    void Hold(Tween& t) { t.heldIn = m_Updating ? m_UpdateIndex : 0; }

    TweenTargetRegistry m_Targets;
    std::vector<std::unique_ptr<Tween>> m_Tweens;  // creation order; killed ones dropped after updates
    std::unordered_map<std::uint32_t, Tween*> m_ById;
    std::uint32_t m_NextId = 1;
    std::uint64_t m_UpdateIndex = 0;
    bool m_Updating = false;
    Subscription m_LoopUpdate;
};

}  // namespace Korvath::Engine
