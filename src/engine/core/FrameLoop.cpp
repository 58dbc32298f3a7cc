/*
 * Runs the registered updates phase by phase and keeps the lists stable while they are being
 * walked. RunFrame advances the clock, calls the updates, then lets ApplyPending carry out the
 * additions and removals made meanwhile. Tick follows its frame with any fast-forward frames
 * requested, which go through the same RunFrame.
 */
#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <utility>

namespace Korvath::Engine {

Subscription FrameLoop::Add(FramePhase phase, Update update) {
    const int handle = m_NextHandle++;
    Entry e{handle, phase, std::move(update)};
    if (m_InFrame) {
        m_PendingAdds.push_back(std::move(e));
    } else {
        m_Phases[static_cast<std::size_t>(phase)].push_back(std::move(e));
    }
    return m_Anchor.Make<&FrameLoop::Remove>(*this, handle);
}

// During a frame the entry is only flagged, since the update being removed may be the one running
// and its function must survive the call.
void FrameLoop::Remove(int handle) {
    for (auto& phase : m_Phases) {
        for (auto& e : phase) {
            if (e.handle == handle) e.removed = true;  // skipped at once, erased after the frame
        }
    }
    std::erase_if(m_PendingAdds, [handle](const Entry& e) { return e.handle == handle; });
    m_PendingRemoves.push_back(handle);
    if (!m_InFrame) ApplyPending();
}

void FrameLoop::ApplyPending() {
    for (auto& phase : m_Phases) std::erase_if(phase, [](const Entry& e) { return e.removed; });
    m_PendingRemoves.clear();
    for (auto& e : m_PendingAdds) m_Phases[static_cast<std::size_t>(e.phase)].push_back(std::move(e));
    m_PendingAdds.clear();
}

void FrameLoop::Tick(double realSeconds) {
    RunFrame(realSeconds);
    RunFastForward();
}

void FrameLoop::FastForward(std::uint64_t frames, double frameSeconds, std::function<void()> done) {
    m_FastForwardFrames += frames;
    // The latest length applies to all frames still waiting, including those asked for earlier.
    m_FastForwardSeconds = frameSeconds;
    if (done) m_FastForwardDone.push_back(std::move(done));
    if (!m_InFrame) RunFastForward();
}

void FrameLoop::RunFastForward() {
    // A request made during a fast-forward returns here, and the loop already running picks up its
    // frames. A request for zero frames still gets its `done` called.
    if (m_InFastForward || (m_FastForwardFrames == 0 && m_FastForwardDone.empty())) return;
    m_InFastForward = true;
    const bool seen = m_Seen;
    m_Seen = false;
    while (m_FastForwardFrames > 0) {
        --m_FastForwardFrames;
        RunFrame(m_FastForwardSeconds);
    }
    m_Seen = seen;
    m_InFastForward = false;
    // The list is emptied first and the running flag is already down, so a `done` may itself ask
    // for another fast-forward.
    for (auto& done : std::exchange(m_FastForwardDone, {})) done();
}

void FrameLoop::RunFrame(double realSeconds) {
    m_Clock.Advance(realSeconds);
    const float elapsed = m_Clock.DeltaTime();
    const float real = m_Clock.UnscaledDeltaTime();
    m_InFrame = true;
    for (auto& phase : m_Phases) {
        // Index loop: the vector is not resized during the frame (adds are pending).
        for (std::size_t i = 0; i < phase.size(); ++i) {
            if (!phase[i].removed) phase[i].update(elapsed, real);
        }
    }
    m_InFrame = false;
    ApplyPending();
}

}  // namespace Korvath::Engine
