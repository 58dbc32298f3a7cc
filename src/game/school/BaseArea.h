// An area of the school that the player can tap: reception desks, arena places
// and the recruiting stand. Its tap box is authored around its node; a press and
// release that stay on the box and move less than ClickDistance design pixels
// are a click, and each kind of area opens its own management screen.
#pragma once

#include "game/ui/UIFormId.h"

#include "framework/template/TemplateContext.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <any>
#include <string>

namespace Korvath {

class BaseArea : public Engine::Component {
public:
    static constexpr float ClickDistance = 10;

    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] virtual bool Ready() const { return true; }
    // Whether the world point lies on the area's tap box; an area without a box is never hit.
    [[nodiscard]] bool Contains(Engine::Vector2 world) const;
    // The world centre of the tap box.
    [[nodiscard]] Engine::Vector2 ClickCentre() const;
    void OnPointerClick(const Engine::PointerEventData& eventData);
    // Plays the tap sound; the kinds add the screen they open.
    virtual void OnClick();

protected:
    // An optional [x, y] field; false when it is absent or malformed (an error).
    static bool ReadVector2Field(const nlohmann::json& fields, const char* key, Engine::Vector2& out, Framework::TemplateContext& context);
    // Optional fields "ClickSize" [w, h] and "ClickOffset" [x, y], in world units.
    void ReadClickFields(const nlohmann::json& fields, Framework::TemplateContext& context);
    // Opens the screen with its user data through the UI form table. A screen whose
    // template is missing fails to load: the UI manager reports the failure and the
    // school plays on.
    void OpenForm(UIFormId form, std::any userData) const;

private:
    Engine::Vector2 m_ClickOffset;
    Engine::Vector2 m_ClickSize;
};

}  // namespace Korvath
