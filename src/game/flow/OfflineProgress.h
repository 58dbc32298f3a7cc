// The school keeps running while the game is closed. When a session starts, the
// saved away mark tells how long the school was alone (see AwayClock); once the
// school stands, that time is played through for real — the same trainees,
// queues, registrations and lessons as if the player had watched — in unseen
// frames run back to back, a slice at a time, with a drawn frame between the
// slices so the away panel's bar can fill. The drawn frames count as frames of
// the catch-up, so the school runs the same frames however the machine's speed
// cuts them into slices: the same save and time away pay the same coins. The coins earned meanwhile are held
// here, not saved, and credited at the end together with a new mark in one
// write: a game killed half-way has saved nothing of the catch-up and plays it
// again from the same mark next time, so nothing is lost or paid twice.
//
// While the game runs the mark is refreshed now and then and when the session
// ends, never during a catch-up.
//
// The time spent in a mini-game is the school's too: the same catch-up plays
// it through when the player comes back (BeginPlayed), with the away panel only
// when it lasted more than a minute. While the mini-game runs the mark is held
// where the school was left, so a game closed meanwhile pays that time once, as
// time away, on the next start.
#pragma once

#include "game/save/AwayClock.h"
#include "game/ui/AwayFormData.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace Korvath::Engine { class FrameLoop; }

namespace Korvath {

class OfflineProgress {
public:
    // A shorter absence is not played through: a minute of school is not worth a screen.
    static constexpr double MinimumSeconds = 60;
    static constexpr double MarkEverySeconds = 30;
    // Wall time of the unseen frames between two drawn ones.
    static constexpr double SliceWallSeconds = 1.0 / 30;

    // credit: stores coins as the controller does (and tells the resource bar);
    // called once, inside the write that also moves the mark. alongMark: what
    // else is written in every write of the mark (what the school's time has
    // used up since, so a catch-up from that mark finds it as it was then).
    OfflineProgress(Engine::FrameLoop& loop, std::function<void(double coins)> credit, std::function<void()> alongMark = {})
        : m_Loop(loop), m_Credit(std::move(credit)), m_AlongMark(std::move(alongMark)) {}

    // Reads the saved mark: how long the school ran alone. now: this moment.
    // stated: the time away to play instead of the mark's (within the cap).
    void Begin(const AwayMark& now, std::optional<double> stated = std::nullopt);
    // The school stood unseen for these seconds (a mini-game): played through once
    // it stands again, added to a catch-up still waiting to start.
    void BeginPlayed(double seconds);
    // Keeps the mark where it is (a mini-game runs) until released.
    void HoldMarks(bool hold) { m_HoldMarks = hold; }
    // Once per frame, from the controller's update. schoolReady: the school has
    // stood up and the resource bar is open; the catch-up waits for both.
    void Update(bool schoolReady, float realElapsed);
    // Writes the mark (the player leaves), unless a catch-up is under way.
    void End();
    // The player left with the game still running (the app went to the
    // background, the window was hidden): the mark is written as at the end.
    void Leave(const AwayMark& now);
    // Back again: the time away is paid by the same catch-up as at a start, from
    // the saved mark. Away during a catch-up, the catch-up runs on and that time
    // is added to it (within the cap), since no mark was written meanwhile.
    void Return(const AwayMark& now);

    [[nodiscard]] bool CatchingUp() const { return m_State == State::CatchingUp; }
    [[nodiscard]] double SecondsAway() const { return m_Away; }
    // What the catch-up has earned and served so far (all of it once it is done).
    [[nodiscard]] const AwayFormData& Totals() const { return m_Totals; }
    // The controller hands over coins earned during the catch-up, and counts lessons.
    void Hold(double coins) { m_Totals.coins += coins; }
    void CountLesson() { ++m_Totals.trainees; }
    // The credited coins, from the end of the catch-up until the player closes the
    // away panel (Collect); the bar counts them in then.
    [[nodiscard]] double UncollectedCoins() const { return m_Uncollected; }
    // Unseen frames per slice from now on, whatever the machine's speed (the
    // slicing changes when the player sees the bar move, never what the school does).
    void FixSliceFrames(std::uint64_t frames) {
        m_SliceFrames = std::max<std::uint64_t>(frames, 1);
        m_FixedSlices = true;
    }

private:
    enum class State { Idle, Waiting, CatchingUp, Done };

    void RunSlice();
    void Finish();
    void ShowResult();
    void WriteMark();
    void ShowPanel();

    Engine::FrameLoop& m_Loop;
    std::function<void(double)> m_Credit;
    std::function<void()> m_AlongMark;
    State m_State = State::Idle;
    double m_Away = 0;
    std::uint64_t m_FramesLeft = 0;
    std::uint64_t m_FramesTotal = 0;
    std::uint64_t m_SliceFrames = 300;
    bool m_FixedSlices = false;
    bool m_SliceRunning = false;
    std::chrono::steady_clock::time_point m_SliceStarted;
    double m_SinceMark = 0;
    AwayFormData m_Totals;
    std::optional<int> m_Panel;  // serial id of the away panel
    std::optional<AwayMark> m_LeftDuringCatchUp;
    bool m_ResultShown = false;
    bool m_HoldMarks = false;
    // The away catch-up holds --seconds' count while it runs; a mini-game's time counts as played.
    bool m_HeldPlayedTime = false;
    // The panel shows only a catch-up longer than a minute.
    bool m_WithPanel = true;
    double m_Uncollected = 0;
};

}  // namespace Korvath
