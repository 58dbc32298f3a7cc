// The end of a mini-game, the same for all three: won or lost, the line that
// says why, what the run paid (jade and coins, counted up), and the ways on:
// Retry (a fresh run of the same game), Back (to the school), the other two
// mini-games, and a reward video that pays the reward a second time. The
// reward has been credited when the panel opens; the panel only shows it.
// The back key goes to the school, through the mode.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "game/modes/MiniGameResult.h"
#include "game/platform/IAdSource.h"
#include "game/ui/GuiForm.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Korvath::Framework { class ComponentRegistry; }

namespace Korvath {

class ResultForm final : public GuiForm {
public:
    static constexpr float CountSeconds = 0.8f;
    // Design pixels between the two switches' centres.
    static constexpr float SwitchSpacing = 300;

    // Ends a run: prices the reward on the school as it stands (a won run at
    // `share` of a full win), credits it once and opens the panel. The serial of
    // the opening, for the mode to keep.
    static std::optional<int> Open(MiniGameResult result, double share = 1);

    // Fields: panel, title, line, jade, coins, btnRetry, btnBack, btnDouble,
    // txtDouble, switchStealth, switchTower, switchBattle (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] const MiniGameResult& Result() const { return m_Result; }
    [[nodiscard]] bool Doubled() const { return m_Doubled; }
    // The reward as the texts show it now (counting up, then the whole).
    [[nodiscard]] MiniGameReward Shown() const { return m_Shown; }
    [[nodiscard]] Engine::Node* RetryButton() const { return m_BtnRetry.Get(); }
    [[nodiscard]] Engine::Node* BackButton() const { return m_BtnBack.Get(); }
    [[nodiscard]] Engine::Node* DoubleButton() const { return m_BtnDouble.Get(); }
    // The switch to that mini-game; the panel's own game has none.
    [[nodiscard]] Engine::Node* SwitchButton(GameModeKind kind) const;

protected:
    void OnInit(const std::any& userData) override;
    // userData: the MiniGameResult.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    // The reward video's answer; held weakly by the bridge, so a closed panel is not told.
    class DoubleAd final : public IAdSource {
    public:
        explicit DoubleAd(ResultForm& form) : m_Form(&form) {}
        void AdEvent(bool played, AdType adType) override;
        void Forget() { m_Form = nullptr; }

    private:
        ResultForm* m_Form;
    };

    void OnClick(const Engine::NodeHandle& node, std::function<void()> action);
    void OnDoubled();
    void ShowReward(const MiniGameReward& reward);
    Engine::Routine CountUp(MiniGameReward to);

    Engine::NodeHandle m_Panel, m_Title, m_Line, m_Jade, m_Coins, m_BtnRetry, m_BtnBack, m_BtnDouble, m_TxtDouble;
    std::array<Engine::NodeHandle, 3> m_Switches;  // stealth, tower, battle
    MiniGameResult m_Result;
    MiniGameReward m_Shown;
    bool m_Doubled = false;
    std::shared_ptr<DoubleAd> m_Ad;
};

void RegisterMiniGameComponentTypes(Framework::ComponentRegistry& registry);

}  // namespace Korvath
