// The order of one frame, defined here and nowhere else:
//
//   Input → Procedures → Controller → EntitiesAndForms → Fsm → Routines →
//   TweensAndAnimators → Physics → LateUpdate → EventDelivery → Draw → EndOfFrame
//
// Asset load answers (AssetManager::AttachTo) run first in Input, so a load
// requested anywhere in a frame is answered at the start of the next one.
//
// Each subsystem (engine, framework or game) registers its update into one phase.
// Within a phase, updates run in registration order. Registering or removing an
// update while a frame runs takes effect from the next frame.
#pragma once

#include "engine/core/GameClock.h"
#include "engine/core/Subscription.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Korvath::Engine {

enum class FramePhase {
    Input,
    Procedures,
    Controller,
    EntitiesAndForms,
    Fsm,
    Routines,
    TweensAndAnimators,
    Physics,
    LateUpdate,
    EventDelivery,
    Draw,
    EndOfFrame,
    Count
};

class FrameLoop {
public:
    // elapsed = scaled game seconds, realElapsed = unscaled seconds of this frame.
    using Update = std::function<void(float elapsed, float realElapsed)>;

    FrameLoop() = default;
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The update runs every frame while the returned subscription lives.
    [[nodiscard]] Subscription Add(FramePhase phase, Update update);

    // Runs one frame of the given real duration, then any fast-forward asked for.
    void Tick(double realSeconds);

    // Runs `frames` more frames of `frameSeconds` each, unseen, back to back: right
    // after the current frame when asked during one (a game catching up on the time
    // it was away), at once when asked between frames. Every update runs as in any
    // frame, so the game lands exactly where it would have been; nothing is drawn
    // and Seen() is false meanwhile. `done` runs after the last of them. Asked again
    // before it ends, the frames add up and each `done` runs at the end.
    void FastForward(std::uint64_t frames, double frameSeconds, std::function<void()> done = {});
    [[nodiscard]] bool FastForwarding() const { return m_FastForwardFrames > 0; }

    [[nodiscard]] GameClock& Clock() { return m_Clock; }
    [[nodiscard]] const GameClock& Clock() const { return m_Clock; }
    [[nodiscard]] bool InFrame() const { return m_InFrame; }

    // Whether the frames being run will be drawn. Headless runs and fast-forwards
    // run unseen frames: updates then compute every result the player would see
    // later (coins, states, events, where things are) and skip what only shows in
    // the frame itself (the in-between poses of animated parts, button looks).
    void SetSeen(bool seen) { m_Seen = seen; }
    [[nodiscard]] bool Seen() const { return m_Seen; }

private:
    struct Entry {
        int handle;
        FramePhase phase;
        Update update;
        bool removed = false;
    };
    void Remove(int handle);
    void ApplyPending();
    void RunFrame(double realSeconds);
    void RunFastForward();

    GameClock m_Clock;
    std::array<std::vector<Entry>, static_cast<std::size_t>(FramePhase::Count)> m_Phases;
    std::vector<Entry> m_PendingAdds;
    std::vector<int> m_PendingRemoves;
    int m_NextHandle = 1;
    bool m_InFrame = false;
    bool m_Seen = true;
    std::uint64_t m_FastForwardFrames = 0;
    double m_FastForwardSeconds = 0;
    std::vector<std::function<void()>> m_FastForwardDone;
    bool m_InFastForward = false;
    SubscriptionAnchor m_Anchor;
};

}  // namespace Korvath::Engine
