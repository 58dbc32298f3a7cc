#include "game/flow/OfflineProgress.h"

#include "engine/app/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "framework/event/EventManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/ui/UIManager.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/CoinChangedEventArgs.h"
#include "game/ui/AwayForm.h"
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Korvath {

void OfflineProgress::Begin(const AwayMark& now, std::optional<double> stated) {
    auto& settings = GameEntry::Setting();
    const std::string saved = settings.GetString(AwayClock::Key, "");
    m_Away = stated ? std::clamp(*stated, 0.0, AwayClock::CapSeconds)
                    : AwayClock::SecondsAway(saved.empty() ? std::nullopt : AwayMark::FromText(saved), now);
    m_Totals = {.seconds = m_Away};
    if (m_Away < MinimumSeconds) {
        m_State = State::Idle;
        WriteMark();
        return;
    }
    m_FramesTotal = m_FramesLeft = static_cast<std::uint64_t>(std::llround(m_Away / Engine::Application::FrameSeconds));
    m_State = State::Waiting;
    m_WithPanel = true;
    // A run of --seconds N plays N seconds after the catch-up, not during it.
    GameEntry::App().HoldPlayedTime();
    m_HeldPlayedTime = true;
    Engine::Log::Info("The school ran {0:.0f} s without the player: catching up.", m_Away);
}

void OfflineProgress::BeginPlayed(double seconds) {
    m_HoldMarks = false;
    if (m_State == State::CatchingUp) return;
    if (m_State != State::Waiting) {
        m_Away = 0;
        m_Totals = {};
        m_ResultShown = false;
        m_Panel.reset();
    }
    m_Away = std::min(m_Away + std::max(seconds, 0.0), AwayClock::CapSeconds);
    m_Totals.seconds = m_Away;
    m_FramesTotal = m_FramesLeft = static_cast<std::uint64_t>(std::llround(m_Away / Engine::Application::FrameSeconds));
    if (m_FramesLeft == 0) {
        m_State = State::Idle;
        return;
    }
    m_State = State::Waiting;
    m_WithPanel = m_Away > MinimumSeconds;
    Engine::Log::Info("The school ran {0:.0f} s while a mini-game was played: catching up.", m_Away);
}

void OfflineProgress::Update(bool schoolReady, float realElapsed) {
    switch (m_State) {
    case State::Done:
        if (!m_ResultShown) ShowResult();
        if (m_Uncollected > 0 && m_ResultShown && m_Panel && GameEntry::UI().GetUIForm(*m_Panel) == nullptr &&
            !GameEntry::UI().IsLoadingUIForm(*m_Panel)) {
            // Collected: the balance the views show moves up to the saved one.
            m_Uncollected = 0;
            GameEntry::Event().Fire(CoinChangedEventArgs::Fill());
        }
        [[fallthrough]];
    case State::Idle:
        if (m_HoldMarks) return;
        m_SinceMark += realElapsed;
        if (m_SinceMark >= MarkEverySeconds) WriteMark();
        return;
    case State::Waiting:
        if (!schoolReady) return;
        m_State = State::CatchingUp;
        if (m_WithPanel) ShowPanel();
        RunSlice();
        return;
    case State::CatchingUp:
        // The unseen frames of a slice run this update too.
        if (m_SliceRunning || m_Loop.FastForwarding()) return;
        // A drawn frame between two slices is one of the catch-up's frames like
        // the unseen ones: the school runs the same frames, in the same order,
        // however many of them the machine's speed lets each slice hold.
        if (m_FramesLeft == 0) {
            Finish();
            return;
        }
        --m_FramesLeft;
        RunSlice();
        return;
    }
}

void OfflineProgress::RunSlice() {
    // None left: the next drawn frame ends the catch-up, where every slicing ends it.
    if (m_FramesLeft == 0) return;
    const std::uint64_t frames = std::min(m_FramesLeft, m_SliceFrames);
    m_SliceRunning = true;
    m_SliceStarted = std::chrono::steady_clock::now();
    m_Loop.FastForward(frames, Engine::Application::FrameSeconds, [this, frames] {
        m_SliceRunning = false;
        m_FramesLeft -= frames;
        // Slices sized to the machine: as many frames as fit in one drawn frame's time.
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_SliceStarted).count();
        if (took > 0 && !m_FixedSlices) {
            const double fit = static_cast<double>(frames) * SliceWallSeconds / took;
            m_SliceFrames = static_cast<std::uint64_t>(std::clamp(fit, 30.0, 30.0 * 3600));
        }
        if (m_Panel)
            if (auto* panel = dynamic_cast<AwayForm*>(GameEntry::UI().GetUIForm(*m_Panel)))
                panel->ShowProgress(m_Totals, 1.0f - static_cast<float>(m_FramesLeft) / static_cast<float>(m_FramesTotal));
    });
}

void OfflineProgress::Finish() {
    auto& settings = GameEntry::Setting();
    // No longer holding: the credit goes to the store.
    m_State = State::Done;
    // The catch-up's coins and the new mark land together, or neither does.
    // Without the panel there is nothing to collect: the views show the credit at once.
    m_Uncollected = m_WithPanel ? m_Totals.coins : 0;
    settings.Batch([&] {
        if (m_Credit) m_Credit(m_Totals.coins);
        settings.SetString(AwayClock::Key, AwayMark::Now().ToText());
        if (m_AlongMark) m_AlongMark();
    });
    m_SinceMark = 0;
    m_Totals.finished = true;
    if (std::exchange(m_HeldPlayedTime, false)) GameEntry::App().RestartPlayedTime();
    Engine::Log::Info("Caught up: {0:.0f} coins earned and {1} trainees trained in {2:.0f} s away.", m_Totals.coins, m_Totals.trainees, m_Away);
    if (m_WithPanel) ShowResult();
    else m_ResultShown = true;
}

void OfflineProgress::ShowResult() {
    // A panel still loading gets the count once it is there (the next frames).
    auto* panel = m_Panel ? dynamic_cast<AwayForm*>(GameEntry::UI().GetUIForm(*m_Panel)) : nullptr;
    if (panel == nullptr && !(m_Panel && GameEntry::UI().IsLoadingUIForm(*m_Panel))) {
        ShowPanel();
        m_ResultShown = true;
        return;
    }
    if (panel == nullptr) return;
    panel->ShowResult(m_Totals);
    m_ResultShown = true;
}

void OfflineProgress::End() {
    if (m_State != State::CatchingUp && m_State != State::Waiting) {
        if (!m_HoldMarks) WriteMark();
    } else {
        if (std::exchange(m_HeldPlayedTime, false)) GameEntry::App().RestartPlayedTime();  // cut short: the count is not held for ever
    }
}

void OfflineProgress::Leave(const AwayMark& now) {
    if (m_State == State::CatchingUp || m_State == State::Waiting) {
        m_LeftDuringCatchUp = now;
        return;
    }
    WriteMark();
}

void OfflineProgress::Return(const AwayMark& now) {
    if (m_State == State::CatchingUp || m_State == State::Waiting) {
        if (!m_LeftDuringCatchUp) return;
        const double extra = std::min(AwayClock::SecondsAway(m_LeftDuringCatchUp, now), AwayClock::CapSeconds - m_Away);
        m_LeftDuringCatchUp.reset();
        if (extra <= 0) return;
        const auto frames = static_cast<std::uint64_t>(std::llround(extra / Engine::Application::FrameSeconds));
        m_Away += extra;
        m_Totals.seconds = m_Away;
        m_FramesLeft += frames;
        m_FramesTotal += frames;
        return;
    }
    // The last catch-up's panel gives way to this one's.
    if (m_Panel && (GameEntry::UI().HasUIForm(*m_Panel) || GameEntry::UI().IsLoadingUIForm(*m_Panel)))
        GameEntry::UI().CloseUIForm(*m_Panel);
    m_Panel.reset();
    m_ResultShown = false;
    m_SinceMark = 0;
    Begin(now);
}

void OfflineProgress::WriteMark() {
    m_SinceMark = 0;
    auto& settings = GameEntry::Setting();
    settings.Batch([&] {
        settings.SetString(AwayClock::Key, AwayMark::Now().ToText());
        if (m_AlongMark) m_AlongMark();
    });
}

void OfflineProgress::ShowPanel() {
    m_Panel = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AwayForm, m_Totals);
}

}  // namespace Korvath
