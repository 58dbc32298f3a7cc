/*
 * Runs coroutines held in numbered slots. Starting one runs it to its first real wait:
 * await_transform writes the Wait into the promise, Resume has it stamped once the coroutine
 * suspends, and the two frame passes resume whatever is due. A handle pairs a slot with its
 * generation, which Finish raises, so old handles stop matching. Routines, conditions and
 * destructors can call back in and make m_Slots grow, so references into it must be fetched again
 * after such code has run.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>

namespace Korvath::Engine {

namespace {
// Game time is a sum of frame steps; 30 steps of 1/30 s fall just short of 1 s.
constexpr double TimeTolerance = 1e-6;

// Rethrowing is how the text is reached; e must not be null, which both callers check first.
std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

// ---- promise -------------------------------------------------------------

namespace Detail {

Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

// Assigning a whole new Wait also drops what the previous one held, such as a condition and its
// captures.
WaitAwaiter RoutinePromise::await_transform(NextFrame) {
    wait = {.kind = WaitKind::NextFrame};
    return {*this};
}

WaitAwaiter RoutinePromise::await_transform(EndOfFrame) {
    wait = {.kind = WaitKind::EndOfFrame};
    return {*this};
}

// Zero or negative seconds still cost one frame, because IsDue also asks for a later frame.
WaitAwaiter RoutinePromise::await_transform(WaitForSeconds w) {
    wait = {.kind = WaitKind::Seconds, .until = w.seconds};  // made absolute at suspension
    return {*this};
}

WaitAwaiter RoutinePromise::await_transform(WaitUntil&& w) {
    // Tested before the move empties w. An empty function counts as fulfilled, so IsDue never has
    // to call one. A throw here surfaces inside the routine at its co_await, whereas one during
    // later polling ends the routine.
    const bool ready = !w.condition || w.condition();
    wait = {.kind = WaitKind::Condition, .condition = std::move(w.condition)};
    return {*this, ready};
}

WaitAwaiter RoutinePromise::await_transform(RoutineHandle h) {
    wait = {.kind = WaitKind::Routine, .routine = h};
    // A handle that is empty or whose routine has ended does not suspend at all.
    return {*this, !scheduler->IsRunning(h)};
}

WaitAwaiter RoutinePromise::await_transform(Routine&& child) {
    // The child runs to its first wait inside this call. If it ends there, h is empty and the
    // parent goes on without suspending.
    const RoutineHandle h = scheduler->StartChild(ownerSlot, std::move(child));
    if (scheduler->m_Slots[ownerSlot].stopRequested) {
        // Stopped while the child ran: suspend so that the frame can be destroyed.
        wait = {.kind = WaitKind::NextFrame};
        // The wait kind is only a placeholder: Resume sees stopRequested and finishes the routine
        // instead of recording the wait.
        return {*this, false};
    }
    wait = {.kind = WaitKind::Routine, .routine = h};
    return {*this, !scheduler->IsRunning(h)};
}

}  // namespace Detail

// ---- owner ---------------------------------------------------------------

void RoutineOwner::StopAll() {
    // The lock fails once the scheduler is gone; its routines were destroyed with it, so clearing
    // the list is enough.
    if (auto scheduler = m_Scheduler.lock()) (*scheduler)->StopAll(*this);
    m_Routines.clear();
}

bool RoutineOwner::HasRunningRoutines() const {
    auto scheduler = m_Scheduler.lock();
    if (!scheduler) return false;
    return std::any_of(m_Routines.begin(), m_Routines.end(),
                       [&](RoutineHandle h) { return (*scheduler)->IsRunning(h); });
}

// ---- scheduler -----------------------------------------------------------

RoutineScheduler::RoutineScheduler(const GameClock& clock)
    : m_Clock(clock), m_Self(std::make_shared<RoutineScheduler*>(this)) {}

RoutineScheduler::~RoutineScheduler() {
    // The frame loop callbacks capture this, so they go first. With m_Self gone too, an owner
    // destroyed by a coroutine frame below cannot call back into the loop over the slots.
    m_Update.Reset();
    m_EndOfFrame.Reset();
    m_Self.reset();  // owners outliving the scheduler stop pointing at it
    for (auto& slot : m_Slots) {
        if (slot.coroutine) slot.coroutine.destroy();
        slot.coroutine = {};
    }
}

void RoutineScheduler::AddToFrameLoop(FrameLoop& loop) {
    assert(!m_Update.Active());
    m_Update = loop.Add(FramePhase::Routines, [this](float, float) { UpdateRoutines(); });
    m_EndOfFrame = loop.Add(FramePhase::EndOfFrame, [this](float, float) { UpdateEndOfFrame(); });
}

RoutineHandle RoutineScheduler::StartRoutine(RoutineOwner& owner, Routine routine) {
    return StartUnder(owner, routine.Release(), {});
}

// Takes over the coroutine, runs it to its first wait and returns an empty handle if it ended on
// the way. Slot, promise and owner list are all filled in before Resume, because the routine may
// start children, stop itself or destroy its owner during that first run; owner is not touched
// afterwards.
RoutineHandle RoutineScheduler::StartUnder(RoutineOwner& owner, Routine::Handle coroutine, RoutineHandle parent) {
    if (!coroutine) return {};
    auto known = owner.m_Scheduler.lock();
    assert(!known || *known == this);  // one scheduler per owner
    if (!known) owner.m_Scheduler = m_Self;

    std::uint32_t index;
    if (!m_FreeSlots.empty()) {
        // A reused slot keeps its generation, already raised by Finish, so handles to its former
        // routine stay dead.
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    slot.coroutine = coroutine;
    slot.owner = &owner;
    slot.child = {};
    slot.parent = parent;
    slot.running = false;
    slot.stopRequested = false;
    coroutine.promise().scheduler = this;
    coroutine.promise().ownerSlot = index;
    const RoutineHandle handle{index, slot.generation};
    m_Order.push_back(index);

    // Pruning at each start keeps a long-lived owner's list from filling up with ended routines.
    std::erase_if(owner.m_Routines, [this](RoutineHandle h) { return !IsRunning(h); });
    owner.m_Routines.push_back(handle);

    Resume(index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

RoutineHandle RoutineScheduler::StartChild(std::uint32_t parentSlot, Routine child) {
    RoutineOwner* owner = m_Slots[parentSlot].owner;
    // A stopped parent starts nothing; child was not released yet, so its destructor frees the
    // coroutine.
    if (owner == nullptr || m_Slots[parentSlot].stopRequested) return {};
    const RoutineHandle parent{parentSlot, m_Slots[parentSlot].generation};
    const Routine::Handle coroutine = child.Release();
    // Linked before the first run so that a child ending later wakes its parent.
    const RoutineHandle h = StartUnder(*owner, coroutine, parent);
    m_Slots[parentSlot].child = h;
    return h;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    const Routine::Handle coroutine = m_Slots[index].coroutine;
    // While this is set, StopRoutine only records the request, since destroying a coroutine that
    // is executing is undefined behaviour.
    m_Slots[index].running = true;
    coroutine.resume();
    // The routine may have started others: m_Slots may have moved.
    Slot& slot = m_Slots[index];
    slot.running = false;
    auto& promise = coroutine.promise();
    if (!promise.exception && !coroutine.done() && !slot.stopRequested) {
        NoteSuspension(promise.wait);
        return;
    }
    // A failure ends just this routine; a waiting parent is woken below as after a normal end.
    if (promise.exception) {
        Log::Error("Routine of '{}' failed: {}", slot.owner ? slot.owner->Name() : std::string("(destroyed owner)"),
                   Describe(promise.exception));
    }
    // Copied before Finish clears the parent link and raises the generation. A child in slot 3,
    // generation 5, leaves the slot at 6, while its parent's wait still names {3, 5}.
    const RoutineHandle self{index, slot.generation};
    const RoutineHandle parent = slot.parent;
    Finish(index);
    // A parent waiting on this child goes on in the same frame, as a plain call would.
    if (IsRunning(parent) && !m_Slots[parent.slot].running) {
        // The parent may be waiting for something else by now, so only a wait on this very child
        // resumes it.
        const auto& wait = m_Slots[parent.slot].coroutine.promise().wait;
        if (wait.kind == Detail::WaitKind::Routine && wait.routine == self) Resume(parent.slot);
    }
}

void RoutineScheduler::NoteSuspension(Detail::Wait& wait) {
    wait.frame = m_Clock.FrameCount();
    wait.serial = m_NextSerial++;
    // Turns the duration into a deadline: 0.5 seconds awaited at game time 12.0 become 12.5.
    if (wait.kind == Detail::WaitKind::Seconds) wait.until += m_Clock.Time();
}

// Must not be called while the routine executes. The slot is emptied and its generation raised
// before the frame is destroyed, so destructors calling back in already see the routine as ended.
// The slot itself becomes reusable only in Compact.
void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    const Routine::Handle coroutine = std::exchange(slot.coroutine, {});
    slot.owner = nullptr;
    slot.child = {};
    slot.parent = {};
    ++slot.generation;
    // After a wrap, 0 is skipped because it marks an empty handle.
    if (slot.generation == 0) slot.generation = 1;
    m_HasFinished = true;
    // Last: destroying the frame runs the routine's destructors, which may call back in.
    coroutine.destroy();
}

void RoutineScheduler::StopRoutine(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = m_Slots[handle.slot];
    // Read before Finish clears it; the stop then runs down the chain of children until it meets
    // an empty or ended handle.
    const RoutineHandle child = slot.child;
    if (slot.running) {
        slot.stopRequested = true;
        slot.owner = nullptr;  // the owner may be on its way out
    } else {
        Finish(handle.slot);
    }
    StopRoutine(child);
}

void RoutineScheduler::StopAll(RoutineOwner& owner) {
    // Taken out of the owner first, because destructors run by StopRoutine may change its list
    // during the loop.
    const std::vector<RoutineHandle> handles = std::move(owner.m_Routines);
    owner.m_Routines.clear();
    for (const RoutineHandle h : handles) StopRoutine(h);
}

// True from start to end, suspended or not, unlike Slot::running, which marks code executing now.
// A requested stop counts as ended at once.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.IsValid() || handle.slot >= m_Slots.size()) return false;
    const Slot& slot = m_Slots[handle.slot];
    return slot.generation == handle.generation && slot.coroutine && !slot.stopRequested;
}

bool RoutineScheduler::IsDue(const Detail::Wait& wait) const {
    const bool laterFrame = m_Clock.FrameCount() > wait.frame;
    switch (wait.kind) {
        case Detail::WaitKind::NextFrame: return laterFrame;
        case Detail::WaitKind::Seconds: return laterFrame && m_Clock.Time() >= wait.until - TimeTolerance;
        case Detail::WaitKind::Condition: return laterFrame && wait.condition();
        // Needs no later frame. This also catches a child that was stopped, since StopRoutine does
        // not wake the parent.
        case Detail::WaitKind::Routine: return !IsRunning(wait.routine);
        // End-of-frame waits are left to UpdateEndOfFrame.
        case Detail::WaitKind::EndOfFrame:
        case Detail::WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::UpdateRoutines() {
    // Routines started during this update ran up to their first wait already and
    // sit past n: they resume from the next frame on.
    const std::size_t n = m_Order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = m_Order[i];
        const Slot& slot = m_Slots[index];
        // Ended routines stay listed in m_Order until Compact, so empty slots are expected here.
        if (!slot.coroutine || slot.running || slot.stopRequested) continue;
        // Marked running while its condition runs: a condition that stops this
        // routine must not destroy the frame the condition lives in.
        m_Slots[index].running = true;
        bool due = false;
        std::exception_ptr failure;
        try {
            due = IsDue(slot.coroutine.promise().wait);
        } catch (...) {
            failure = std::current_exception();
        }
        Slot& after = m_Slots[index];  // the condition may have started routines
        after.running = false;
        if (failure) {
            Log::Error("Routine of '{}' failed: {}", after.owner ? after.owner->Name() : std::string("(destroyed owner)"),
                       Describe(failure));
        }
        // Carries out a stop requested by the condition itself. A condition that threw ends its
        // routine without resuming it.
        if (failure || after.stopRequested) {
            Finish(index);
        } else if (due) {
            Resume(index);
        }
    }
    Compact();
}

void RoutineScheduler::UpdateEndOfFrame() {
    // If the next serial is 40, waits numbered up to 39 resume now, and a routine that awaits
    // EndOfFrame again gets 40 or more.
    const std::uint64_t limit = m_NextSerial;  // waits begun during this pass go to the next frame
    const std::size_t n = m_Order.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = m_Order[i];
        const Slot& slot = m_Slots[index];
        if (!slot.coroutine || slot.running || slot.stopRequested) continue;
        const auto& wait = slot.coroutine.promise().wait;
        if (wait.kind == Detail::WaitKind::EndOfFrame && wait.serial < limit) Resume(index);
    }
    Compact();
}

// Frees slots only after a pass. Were Finish to do it, a new routine could take a slot whose old
// entry is still in m_Order, and the index would be listed twice.
void RoutineScheduler::Compact() {
    if (!m_HasFinished) return;
    m_HasFinished = false;
    std::erase_if(m_Order, [this](std::uint32_t index) {
        if (m_Slots[index].coroutine) return false;
        m_FreeSlots.push_back(index);
        return true;
    });
}

}  // namespace Korvath::Engine
