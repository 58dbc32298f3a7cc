// A reference to a running tween, made by TweenManager (code tweens) or held by
// a TweenAnimation. Every call on a killed or empty handle does nothing. The
// setters return the handle so a code tween reads as one statement:
//   tweens.DOLocalMove(node, {0, 1, 0}, 0.4f, Ease::OutQuad).SetDelay(0.1f).OnComplete(done);
#pragma once

#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>

namespace Korvath::Engine {

class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, std::uint32_t id) : m_Manager(manager), m_Id(id) {}

    // Fluent settings; meant for right after creation, before the next update.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // loops −1 repeats forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetRelative(bool relative = true);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Off: the tween stays after completing so that it can be restarted.
    TweenHandle& SetAutoKill(bool autoKill);
    // Each replaces the earlier callback.
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& OnUpdate(std::function<void()> callback);

    void Play() const;
    void Pause() const;
    // From the very start, delay included.
    void Restart() const;
    // Back to the start value (delay included), paused.
    void Rewind() const;
    // Jumps to the end value; the completion callback runs only when asked.
    void Complete(bool withCallbacks = false) const;
    void Kill() const;
    // Values of another alternative are converted as TweenValues::Coerce does, or ignored.
    void ChangeStartValue(const TweenValue& value) const;
    void ChangeEndValue(const TweenValue& value) const;

    [[nodiscard]] bool IsActive() const;  // not killed
    [[nodiscard]] bool IsPlaying() const; // running or waiting out its delay
    [[nodiscard]] bool IsComplete() const;
    // A routine wait that ends when the tween completes or is killed.
    [[nodiscard]] WaitUntil WaitForCompletion() const;
    [[nodiscard]] std::uint32_t Id() const { return m_Id; }

private:
    TweenManager* m_Manager = nullptr;  // the manager is a service that outlives every handle
    std::uint32_t m_Id = 0;
};

}  // namespace Korvath::Engine
