// The one service that runs routines. StartRoutine runs the new routine at once
// up to its first wait (code before the first wait happens inside the call);
// UpdateRoutines (FramePhase::Routines) resumes the routines whose wait is over,
// in the order they were started; UpdateEndOfFrame (FramePhase::EndOfFrame)
// resumes those waiting for the end of the frame. AddToFrameLoop registers both.
//
// A routine that throws is logged with its owner's name and ends; the others go
// on. Stopping a routine that is running right now (it stops itself or destroys
// its owner) takes effect when it next suspends: its frame is destroyed then,
// never under its own feet.
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameClock.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineOwner.h"

#include <memory>
#include <vector>

namespace Korvath::Engine {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const GameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The loop must outlive the scheduler.
    void AddToFrameLoop(FrameLoop& loop);

    // Returns an invalid handle when the routine ended before its first wait.
    RoutineHandle StartRoutine(RoutineOwner& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAll(RoutineOwner& owner);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t RunningCount() const { return m_Order.size(); }

    void UpdateRoutines();
    void UpdateEndOfFrame();

    [[nodiscard]] const GameClock& Clock() const { return m_Clock; }

private:
    friend struct Detail::RoutinePromise;
    struct Slot {
        Routine::Handle coroutine;
        RoutineOwner* owner = nullptr;
        std::uint32_t generation = 1;
        RoutineHandle child;           // routine started by co_await Routine
        RoutineHandle parent;          // the routine that co_awaits this one
        bool running = false;          // inside resume() right now
        bool stopRequested = false;
    };

    RoutineHandle StartUnder(RoutineOwner& owner, Routine::Handle coroutine, RoutineHandle parent);
    RoutineHandle StartChild(std::uint32_t parentSlot, Routine child);
    // Resumes the routine in slot; afterwards ends it when done, failed or stopped.
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    [[nodiscard]] bool IsDue(const Detail::Wait& wait) const;
    void Compact();
    void NoteSuspension(Detail::Wait& wait);

    const GameClock& m_Clock;
    std::shared_ptr<RoutineScheduler*> m_Self;
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<std::uint32_t> m_Order;  // live slots in start order
    std::uint64_t m_NextSerial = 1;
    bool m_HasFinished = false;  // m_Order holds ended slots to drop
    Subscription m_Update;
    Subscription m_EndOfFrame;
};

}  // namespace Korvath::Engine
