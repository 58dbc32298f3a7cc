// The resource bar of the school: coins, jade coins and reputation as the
// session reads them, with the town the school stands in and what its
// reputation multiplies every fee by, refreshed whenever a balance may have changed (it
// listens; nothing pushes into it), and the three switches into and out of the
// mini-games. It is opened with the game controller (an IGameController*) as
// its data, else it uses the registered controller. Every
// switch returns a mini-game to the school and respects a switch under way, so
// a quick double tap switches once.
#pragma once

#include "game/ui/GuiForm.h"
#include "game/session/BalanceWatch.h"
#include "game/session/IGameController.h"

#include "engine/scene/Node.h"

#include <optional>

namespace Korvath {

class SourceBarForm final : public GuiForm {
public:
    // Fields: txtCoin, txtJadeCoin, txtReputation, btnSwitch,
    // switchAssassinateButton, btnSwitchTower, and optionally saveNotice and
    // btnSetting, the gear that opens the settings screen, and btnBoost, which
    // opens the boosts and shows the running ones, and txtTown and txtTownFactor
    // (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void ShowBalances();
    // The boosts running, each with its time left, on the boost button (its name when none runs).
    void ShowBoosts();
    // The line that tells the player a damaged save was restored; while progress
    // cannot be saved, it says that instead, and why.
    void ShowSaveNotice();
    // From the school enters target; from any mini-game returns to the school.
    void Toggle(GameModeKind target);
    static void SetAmount(const Engine::NodeHandle& text, double amount);

    Engine::NodeHandle m_TxtCoin, m_TxtJadeCoin, m_TxtReputation;
    Engine::NodeHandle m_BtnSwitch, m_SwitchAssassinateButton, m_BtnSwitchTower;
    Engine::NodeHandle m_SaveNotice, m_BtnSetting, m_BtnBoost, m_TxtTown, m_TxtTownFactor;
    float m_SinceBoostsShown = 0;
    Framework::EventSubscription m_BoostSubscription;
    BalanceWatch m_BalanceWatch;
    // The coin balance shown, and where it is going: the same but while the
    // coins of the time away count in after Collect.
    static constexpr double CountInSeconds = 1.2;
    double m_CoinShown = 0, m_CoinTarget = 0, m_Uncollected = 0;
    double m_CountInRate = 0;  // coins per second; 0: not counting
    std::optional<Engine::StoreFailure> m_ShownSaveFailure;
    IGameController* m_Controller = nullptr;
};

}  // namespace Korvath
