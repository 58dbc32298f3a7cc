// A routine is timed behaviour written as straight-line code: a C++20 coroutine
// that co_awaits game time, a condition, the next frame, the end of the frame or
// another routine, and is resumed by the RoutineScheduler. A Routine value only
// carries the unstarted coroutine to RoutineScheduler::StartRoutine; the
// scheduler owns it from then on.
//
//   Routine Blink(SpriteRenderer& r) {
//       r.SetColor(Color::Clear());       // runs at once, inside StartRoutine
//       co_await WaitForSeconds{0.5f};    // game seconds (scaled)
//       auto ready = WaitUntil([&] { return ready; });
//       co_await std::move(ready);
//       co_await NextFrame{};
//   }
//
// A wait condition is made as a named local and then awaited, never built
// inside the co_await expression: g++ 12 destroys a temporary made there twice,
// so a capture that owns something (a shared_ptr, a string) is freed twice.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Korvath::Engine {

class RoutineScheduler;

// Identifies a started routine; stays valid (and answers "not running") after
// the routine has ended.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a routine
    [[nodiscard]] bool IsValid() const { return generation != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

// Resumes on the next frame's routine update.
struct NextFrame {};
// Resumes after everything of this frame has been drawn.
struct EndOfFrame {};
// Resumes once this many seconds of game time have passed (at least one frame).
struct WaitForSeconds {
    float seconds = 0;
};
// Continues at once when the condition already holds; otherwise polls it once
// per frame during the routine update. The condition must stay callable until
// it holds or the routine is stopped.
// Name it before awaiting it (see the top of this file).
struct WaitUntil {
    template <typename F>
    explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {}
    std::function<bool()> condition;
};

class Routine;

namespace Detail {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Condition, Routine };

struct Wait {
    WaitKind kind = WaitKind::None;
    std::uint64_t frame = 0;   // frame in which the routine suspended
    std::uint64_t serial = 0;  // suspension order, for end-of-frame waits
    double until = 0;          // game time, for second waits
    std::function<bool()> condition;
    RoutineHandle routine;
};

struct RoutinePromise;

// The one awaiter behind every wait: await_transform fills the promise's Wait,
// the scheduler reads it when the coroutine has suspended.
struct WaitAwaiter {
    RoutinePromise& promise;
    bool ready = false;
    [[nodiscard]] bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t ownerSlot = 0;  // slot of the routine itself, to start children under its owner
    Wait wait;
    std::exception_ptr exception;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(EndOfFrame);
    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitUntil&& w);
    WaitAwaiter await_transform(RoutineHandle h);
    // Starts the child routine under the same owner and waits for it to end.
    WaitAwaiter await_transform(Routine&& child);
};

}  // namespace Detail

class Routine {
public:
    using promise_type = Detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }

private:
    friend class RoutineScheduler;
    [[nodiscard]] Handle Release() { return std::exchange(m_Handle, {}); }
    Handle m_Handle;
};

}  // namespace Korvath::Engine
