// One row of the build screen ("Item_Arena"): an arena kind's name, text, icon
// and price, with a buy button that greys out while the saved coins fall short
// of the price, or a finished panel when the school owns that kind already.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Listeners.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Korvath::Engine {
class Button;
class Image;
struct Sprite;
}  // namespace Korvath::Engine
namespace Korvath::Framework { class TemplateContext; }

namespace Korvath {

class DRBuild;

class BuildItem final : public Engine::Component {
public:
    // Fields: txtTitle, imgIcon, btnBuild, txtCoin, panelFinished, txtContent (node paths).
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    void OnInit();
    void OnShow(const DRBuild& build);
    void UpdateUI();
    void OnHide();

    [[nodiscard]] const DRBuild* Build() const { return m_Build; }
    [[nodiscard]] Engine::Listeners<>& OnBuild() const;
    // A tap on the buy button while the coins do not cover the price.
    [[nodiscard]] Engine::Listeners<>& OnRefusedBuild() const;
    [[nodiscard]] Engine::Button& BtnBuild() const;

private:
    Engine::NodeHandle m_TxtTitle, m_ImgIcon, m_BtnBuild, m_TxtCoin, m_PanelFinished, m_TxtContent;
    Engine::Image* m_ImgBuild = nullptr;
    std::shared_ptr<const Engine::Sprite> m_OriginalSprite;
    const DRBuild* m_Build = nullptr;
};

}  // namespace Korvath
