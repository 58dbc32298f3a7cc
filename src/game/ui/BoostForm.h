// The pop-up of boosts, opened from the resource bar: one row for each of
// DoubleIncome, MoreRecruit, FastRegister and Windfall, each with its jade
// price and a reward-video button (the away earnings once more are offered on
// the away panel). A timed boost's row says
// how long it still runs, the windfall's how long until the next. Every button runs the session's boost command; the
// rows follow the balances and the boosts through their events.
#pragma once

#include "framework/event/EventSubscription.h"
#include "game/platform/AdType.h"
#include "game/session/BalanceWatch.h"
#include "game/ui/BaseAnimateForm.h"

#include <array>

namespace Korvath {

// "12:34", or "1:02:03" past an hour: a boost's time left, rounded up to the second.
[[nodiscard]] std::string BoostTimeLeft(double seconds);

class BoostForm final : public BaseAnimateForm {
public:
    static constexpr std::array<AdType, 4> Kinds{AdType::DoubleIncome, AdType::MoreRecruit, AdType::FastRegister, AdType::Windfall};

    // Fields: btnClose; rows: the node whose children are named after the kinds
    // (each with TxtName, TxtDetail, BtnJade/Label, BtnVideo).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context) override;

    [[nodiscard]] Engine::Node* Row(AdType kind) const;
    // The rows are filled as it opens.
    [[nodiscard]] bool ShowCompleted() const { return IsOpen(); }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void ShowRows();

    Engine::NodeHandle m_Rows;
    BalanceWatch m_BalanceWatch;
    Framework::EventSubscription m_BoostSubscription;
    float m_SinceShown = 0;
};

}  // namespace Korvath
