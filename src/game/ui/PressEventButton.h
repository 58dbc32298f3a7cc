// Holds Global::AssStatus for as long as a finger presses the element: the
// stealth mode's hide button (the hero hides while it is held).
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

#include <nlohmann/json_fwd.hpp>

namespace Korvath::Framework { class TemplateContext; }

namespace Korvath {

class PressEventButton final : public Engine::Component,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void Read(const nlohmann::json& /*fields*/, Framework::TemplateContext& /*context*/) {}
};

}  // namespace Korvath
