// The "while you were away" panel. It opens as the school starts catching up
// with the time the game was closed: how long that was, the coins and trainees
// counted so far and a bar that fills as the time is played through, and
// nothing to press (the back key waits too). When the catch-up is done it shows
// what the school earned (credited by then) and served, and Collect, the back
// key or the close path close it; and, while the session offers it, a reward
// video that pays the away earnings once more (ClaimOfflineReward).
#pragma once

#include "game/ui/AwayFormData.h"
#include "game/session/BalanceWatch.h"
#include "game/ui/BaseAnimateForm.h"

namespace Korvath::Engine { class Text; }

namespace Korvath {

class AwayForm final : public BaseAnimateForm {
public:
    // Fields: btnClose (the collect button), txtTime, txtCoins, txtTrainees,
    // progress and progressFill, optionally btnDouble (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // done: the share of the time away played through so far (0 … 1).
    void ShowProgress(const AwayFormData& sofar, float done);
    void ShowResult(const AwayFormData& result);
    [[nodiscard]] bool Finished() const { return m_Finished; }
    // "… ran for 1 h 17 min", or under an hour "… ran for 1 min 17 s".
    static void ShowTimeAway(Engine::Text& text, double seconds);

protected:
    void OnOpen(const std::any& userData) override;
    void AndroidBackButtonClicked() override;
    void OnInit(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void ShowTotals(const AwayFormData& data);
    void ShowDouble();

    Engine::NodeHandle m_TxtTime, m_TxtCoins, m_TxtTrainees, m_Progress, m_ProgressFill, m_BtnDouble;
    BalanceWatch m_BalanceWatch;
    bool m_Finished = false;
};

}  // namespace Korvath
