// The six renderers of a character's rig, authored on every character template.
// Characters put their role's sprites on them and tint or reset them together.
// Each field is the path of a node carrying a SpriteRenderer.
#pragma once

#include "framework/template/TemplateContext.h"
#include "game/data/DRRole.h"

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <array>

namespace Korvath {

class RoleConfigs : public Engine::Component {
public:
    // The template fields, in rig order.
    static constexpr std::array<const char*, 6> FieldNames{"ImgHead",     "ImgBody",    "ImgArmLeft",
                                                           "ImgArmRight", "ImgLegLeft", "ImgLegRight"};

    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    [[nodiscard]] Engine::SpriteRenderer* ImgHead() const { return m_Renderers[0]; }
    [[nodiscard]] Engine::SpriteRenderer* ImgBody() const { return m_Renderers[1]; }
    [[nodiscard]] Engine::SpriteRenderer* ImgArmLeft() const { return m_Renderers[2]; }
    [[nodiscard]] Engine::SpriteRenderer* ImgArmRight() const { return m_Renderers[3]; }
    [[nodiscard]] Engine::SpriteRenderer* ImgLegLeft() const { return m_Renderers[4]; }
    [[nodiscard]] Engine::SpriteRenderer* ImgLegRight() const { return m_Renderers[5]; }
    // All six in rig order; an unset field is null.
    [[nodiscard]] const std::array<Engine::SpriteRenderer*, 6>& Renderers() const { return m_Renderers; }

    // Tints every renderer (white resets the tint).
    void SetColor(const Engine::Color& color) const;
    // Dresses the rig in the role's four Icon sprites: head, body, both arms, both
    // legs. The sprites come from the resource cache later; a renderer whose node is
    // gone by then is skipped.
    void ChangeImages(const DRRole& role) const;

private:
    std::array<Engine::SpriteRenderer*, 6> m_Renderers{};
};

}  // namespace Korvath
