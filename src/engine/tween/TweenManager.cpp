/*
 * Advances tweens by elapsed time and writes the resulting values through their bindings. Create
 * stores a tween and hands out a handle that carries just its id; a handle call looks the tween up
 * again, so a killed tween turns the call into a no-op. Update steps the playing tweens: Step
 * waits out the delay, Resolve fixes the start and end values once, ValueAt computes the value and
 * Apply writes it, until CompleteTween writes the final one. Killing removes the id at once but
 * leaves the object in place until the end of an update, which is what lets callbacks kill the
 * tween that is calling them.
 */
#include "engine/tween/TweenManager.h"

#include <cassert>
#include <cmath>

namespace Korvath::Engine {

namespace {
// Frame steps add up with rounding error; a step this close to the end is the end.
constexpr float EndTolerance = 1e-5f;
}  // namespace

TweenManager::~TweenManager() = default;

// The callback captures this, and the subscription is kept in m_LoopUpdate. The assert demands
// that no subscription is active yet, since a second one would advance the tweens twice per frame.
void TweenManager::AddToFrameLoop(FrameLoop& loop) {
    assert(!m_LoopUpdate.Active());
    m_LoopUpdate = loop.Add(FramePhase::TweensAndAnimators, [this](float e, float r) { Update(e, r); });
}

TweenHandle TweenManager::Create(TweenBinding binding, TweenValue to, TweenSettings settings,
                                 std::optional<TweenValue> from, bool playing) {
    auto t = std::make_unique<Tween>();
    t->id = m_NextId++;
    t->binding = std::move(binding);
    t->settings = settings;
    t->from = std::move(from);
    t->to = std::move(to);
    t->state = playing ? State::Playing : State::Paused;
    // Outside an update this stores 0, which equals no running update because the first one has
    // index 1, so the tween may move in the coming update.
    Hold(*t);
    Tween* raw = t.get();
    m_Tweens.push_back(std::move(t));
    m_ById[raw->id] = raw;
    return {this, raw->id};
}

TweenHandle TweenManager::DOMove(Node& node, const Vector3& worldTarget, float duration, Ease ease) {
    return Create(*m_Targets.Bind("Move", node), worldTarget, {.duration = duration, .ease = ease});
}

TweenHandle TweenManager::DOLocalMove(Node& node, const Vector3& localTarget, float duration, Ease ease) {
    return Create(*m_Targets.Bind("LocalMove", node), localTarget, {.duration = duration, .ease = ease});
}

// Each write rereads the whole local position and replaces only y, so x and z can be driven by
// something else meanwhile. Setting the target makes Resolve and Apply test the node before the
// two lambdas dereference the handle.
TweenHandle TweenManager::DOLocalMoveY(Node& node, float localY, float duration, Ease ease) {
    NodeHandle handle = node.Handle();
    TweenBinding binding{
        .get = [handle]() -> TweenValue { return handle->LocalPosition().y; },
        .set = [handle](const TweenValue& v) {
            Vector3 p = handle->LocalPosition();
            p.y = std::get<float>(v);
            handle->SetLocalPosition(p);
        },
        .target = handle,
    };
    return Create(std::move(binding), localY, {.duration = duration, .ease = ease});
}

TweenHandle TweenManager::DOScale(Node& node, const Vector3& scale, float duration, Ease ease) {
    return Create(*m_Targets.Bind("Scale", node), scale, {.duration = duration, .ease = ease});
}

// This binding has no target node, so nothing here notices when the objects behind the getter and
// setter go away; the caller must kill the tween before that. The value stays a float because the
// Change methods coerce to the alternative of `to`.
TweenHandle TweenManager::DOValue(std::function<float()> getter, std::function<void(float)> setter, float to,
                                  float duration, Ease ease) {
    TweenBinding binding{
        .get = [g = std::move(getter)]() -> TweenValue { return g(); },
        .set = [s = std::move(setter)](const TweenValue& v) { s(std::get<float>(v)); },
    };
    return Create(std::move(binding), to, {.duration = duration, .ease = ease});
}

TweenManager::Tween* TweenManager::Find(std::uint32_t id) const {
    const auto it = m_ById.find(id);
    return it == m_ById.end() ? nullptr : it->second;
}

// Fixes start and end on the first successful call and keeps them for later restarts. With a start
// of 2 and `to` of 3, a relative tween ends at 5 and any other at 3. False means the tween has
// just been killed, so callers must stop there.
bool TweenManager::Resolve(Tween& t) {
    // Tested even when already resolved, because the node can be destroyed at any time between two
    // steps.
    if (t.binding.target && !t.binding.target->Get()) {
        KillTween(t);
        return false;
    }
    if (t.resolved) return true;
    t.start = t.from ? *t.from : t.binding.get();
    t.end = t.settings.relative ? TweenValues::Add(t.start, t.to) : t.to;
    t.resolved = true;
    return true;
}

// May kill the tween instead of writing, and the setter may do so as well, so callers check
// t.killed afterwards before touching state or running callbacks.
void TweenManager::Apply(Tween& t, const TweenValue& v) {
    if (t.binding.target && !t.binding.target->Get()) {
        KillTween(t);
        return;
    }
    t.binding.set(v);
}

// Needs a duration above zero, which Step ensures. With duration 0.5 and elapsed 1.25, cycles is
// 2.5: loop is 2 and p is 0.5. Going linearly from 0 to 10, Restart and Yoyo then give 5, while
// Incremental gives 10 × (2 + 0.5) = 25.
TweenValue TweenManager::ValueAt(const Tween& t, float elapsed) const {
    const float d = t.settings.duration;
    const float cycles = elapsed / d;
    const float loop = std::floor(cycles);
    const float p = cycles - loop;
    switch (t.settings.loopType) {
        case LoopType::Restart: return TweenValues::Lerp(t.start, t.end, EaseValue(t.settings.ease, p));
        case LoopType::Yoyo: {
            // Passes count from 0, so the odd ones run backwards; feeding 1 − p to the curve
            // retraces the forward pass exactly.
            const bool back = static_cast<long long>(loop) % 2 == 1;
            return TweenValues::Lerp(t.start, t.end, EaseValue(t.settings.ease, back ? 1 - p : p));
        }
        case LoopType::Incremental: {
            const TweenValue delta = TweenValues::Subtract(t.end, t.start);
            return TweenValues::Add(t.start, TweenValues::Multiply(delta, loop + EaseValue(t.settings.ease, p)));
        }
    }
    return t.end;
}

// Computed apart from ValueAt, which at the exact end of a pass is already at p = 0 of the next
// one and would give the start value for Restart. Two Yoyo loops end back at the start; three
// Incremental loops from 0 to 10 end at 30. An endless tween counts as one loop, so completing it
// by hand has a defined result.
TweenValue TweenManager::FinalValue(const Tween& t) const {
    const int loops = t.settings.loops < 0 ? 1 : std::max(1, t.settings.loops);
    switch (t.settings.loopType) {
        case LoopType::Restart: return t.end;
        case LoopType::Yoyo: return loops % 2 == 0 ? t.start : t.end;
        case LoopType::Incremental:
            return TweenValues::Add(t.start, TweenValues::Multiply(TweenValues::Subtract(t.end, t.start),
                                                                   static_cast<float>(loops)));
    }
    return t.end;
}

void TweenManager::Step(Tween& t, float dt) {
    t.time += dt;
    // Resolve comes after this test, so a delayed tween without `from` picks up the value its
    // target has when the delay ends. Time beyond the delay is not lost: a delay of 0.1 at time
    // 0.13 gives 0.03 elapsed.
    if (t.time < t.settings.delay) return;
    if (!Resolve(t)) return;
    const float elapsed = t.time - t.settings.delay;
    const float d = t.settings.duration;
    // Zero loops play once. A negative count fails the loops > 0 test below, so with a positive
    // duration such a tween never finishes by itself.
    const int loops = t.settings.loops == 0 ? 1 : t.settings.loops;
    // A duration of zero or less completes at once rather than dividing by it.
    const bool finished = d <= 0 || (loops > 0 && elapsed >= d * static_cast<float>(loops) - EndTolerance);
    if (finished) {
        CompleteTween(t, true);
        return;
    }
    Apply(t, ValueAt(t, elapsed));
    if (t.killed) return;
    if (t.onUpdate) {
        const auto callback = t.onUpdate;  // the callback may replace itself
        callback();
    }
}

// Also reached from TweenHandle::Complete on a tween that has not moved yet, hence the Resolve:
// FinalValue needs start and end. Repeating it on a completed tween that was kept writes the value
// again and, if asked, runs the callbacks again.
void TweenManager::CompleteTween(Tween& t, bool withCallbacks) {
    if (t.killed || !Resolve(t)) return;
    Apply(t, FinalValue(t));
    if (t.killed) return;
    // Set before the callbacks, so that they see a completed tween and a restart made by one of
    // them is not overwritten afterwards.
    t.state = State::Completed;
    if (withCallbacks) {
        if (t.onUpdate) {
            const auto callback = t.onUpdate;
            callback();
        }
        // onUpdate may have killed the tween, in which case completion is not reported.
        if (t.onComplete && !t.killed) {
            const auto callback = t.onComplete;
            callback();
        }
    }
    // A callback that restarted the tween keeps it alive.
    if (t.settings.autoKill && t.state == State::Completed) KillTween(t);
}

void TweenManager::KillTween(Tween& t) {
    if (t.killed) return;
    // Marked only: it may be the tween whose callback runs right now; the next
    // update drops it.
    t.killed = true;
    // From here on handles no longer find the tween, and ActiveCount no longer includes it.
    m_ById.erase(t.id);
}

// Writes the start value immediately, even when a delay follows. Start and end are kept from the
// first Resolve, so the target's present value is not read again.
void TweenManager::Restart(Tween& t, bool play) {
    if (!Resolve(t)) return;
    t.time = 0;
    Apply(t, t.start);
    if (t.killed) return;
    t.state = play ? State::Playing : State::Paused;
    Hold(t);
}

void TweenManager::Update(float elapsed, float realElapsed) {
    // Raised before any step so that Hold, called from a callback, records the index that the loop
    // below compares with.
    ++m_UpdateIndex;
    m_Updating = true;
    // Fixed before the loop: tweens that callbacks create are appended behind n and wait for the
    // next update.
    const std::size_t n = m_Tweens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *m_Tweens[i];  // stable: owned through unique_ptr, never erased while updating
        if (t.killed || t.state != State::Playing || t.heldIn == m_UpdateIndex) continue;
        Step(t, t.settings.ignoreTimeScale ? realElapsed : elapsed);
    }
    m_Updating = false;
    // Also drops tweens killed between updates. The order of the remaining ones, and so the order
    // of their steps, is unchanged.
    std::erase_if(m_Tweens, [](const auto& x) { return x->killed; });
}

// ---- handle --------------------------------------------------------------

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->settings.delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->settings.ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) {
        t->settings.loops = loops;
        t->settings.loopType = type;
    }
    return *this;
}
// Read when Resolve computes the end value, so set it before the tween first moves.
TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->settings.relative = relative;
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->settings.ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->settings.autoKill = autoKill;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) t->onUpdate = std::move(callback);
    return *this;
}

// Resumes from the time already reached. A completed tween is left alone; it needs Restart.
void TweenHandle::Play() const {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr; t && t->state == TweenManager::State::Paused) {
        t->state = TweenManager::State::Playing;
        m_Manager->Hold(*t);
    }
}
void TweenHandle::Pause() const {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr; t && t->state == TweenManager::State::Playing)
        t->state = TweenManager::State::Paused;
}
void TweenHandle::Restart() const {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) m_Manager->Restart(*t, true);
}
// Resolves a tween that has never played, so without `from` its start value is read now rather
// than after the delay.
void TweenHandle::Rewind() const {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) m_Manager->Restart(*t, false);
}
void TweenHandle::Complete(bool withCallbacks) const {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) m_Manager->CompleteTween(*t, withCallbacks);
}
void TweenHandle::Kill() const {
    if (auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr) m_Manager->KillTween(*t);
}
void TweenHandle::ChangeStartValue(const TweenValue& value) const {
    auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr;
    if (t == nullptr) return;
    // Coerced to the alternative of `to`, which is set from creation on, whereas start and end are
    // valid only once resolved.
    const auto v = TweenValues::Coerce(value, t->to);
    if (!v) return;
    t->from = *v;
    if (t->resolved) {
        t->start = *v;
        // The offset is kept, so the end moves along: with `to` at 2, changing the start from 1 to
        // 5 moves the end from 3 to 7.
        if (t->settings.relative) t->end = TweenValues::Add(t->start, t->to);
    }
}
void TweenHandle::ChangeEndValue(const TweenValue& value) const {
    auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr;
    if (t == nullptr) return;
    const auto v = TweenValues::Coerce(value, t->to);
    if (!v) return;
    t->to = *v;
    // For a relative tween the new value is again an offset from the start, not a position.
    if (t->resolved) t->end = t->settings.relative ? TweenValues::Add(t->start, *v) : *v;
}

bool TweenHandle::IsActive() const { return m_Manager && m_Manager->Find(m_Id); }
bool TweenHandle::IsPlaying() const {
    auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr;
    return t && t->state == TweenManager::State::Playing;
}
bool TweenHandle::IsComplete() const {
    auto* t = m_Manager ? m_Manager->Find(m_Id) : nullptr;
    return t && t->state == TweenManager::State::Completed;
}
// Captures a copy of the handle, so the wait does not depend on this object. Testing IsActive
// matters because an auto-killed tween is gone after completing and IsComplete is then false; an
// empty handle ends the wait at once.
WaitUntil TweenHandle::WaitForCompletion() const {
    const TweenHandle self = *this;
    return WaitUntil{[self] { return !self.IsActive() || self.IsComplete(); }};
}

}  // namespace Korvath::Engine
