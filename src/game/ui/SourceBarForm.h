// The resource bar of the school: coins, jade coins and reputation from the
// saved balances, and the three switches into and out of the mini-games. It is
// opened with the game controller (an IGameController*) as its data, else it
// uses the registered controller. Every
// switch returns a mini-game to the school and respects a switch under way, so
// a quick double tap switches once.
#pragma once

#include "game/ui/GuiForm.h"
#include "game/session/IGameController.h"

#include "engine/scene/Node.h"

#include <optional>
#include <string_view>

namespace Korvath {

class SourceBarForm final : public GuiForm {
public:
    // Fields: txtCoin, txtJadeCoin, txtReputation, btnSwitch,
    // switchAssassinateButton, btnSwitchTower, and optionally saveNotice and
    // btnSetting, the gear that opens the settings screen (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    // Shows or hides the line that tells the player a damaged save was restored.
    // While progress cannot be saved, the line says that instead, and why.
    void ShowSaveRestored(bool show);
    void UpdateCoin();
    void UpdateJadeCoin();
    void UpdateReputation();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void ShowSaveNotice();
    // From the school enters target; from any mini-game returns to the school.
    void Toggle(GameModeKind target);
    void SetAmount(const Engine::NodeHandle& text, std::string_view key) const;

    Engine::NodeHandle m_TxtCoin, m_TxtJadeCoin, m_TxtReputation;
    Engine::NodeHandle m_BtnSwitch, m_SwitchAssassinateButton, m_BtnSwitchTower;
    Engine::NodeHandle m_SaveNotice, m_BtnSetting;
    bool m_SaveRestored = false;
    std::optional<Engine::StoreFailure> m_ShownSaveFailure;
    IGameController* m_Controller = nullptr;
};

}  // namespace Korvath
