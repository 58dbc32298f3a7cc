// The double-strike plate: the trainee stands on it; only its picture changes.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/school/Facility.h"

namespace Korvath {

class DoubleFacility final : public Facility {
protected:
    void OnInit(const std::any& userData) override;
    [[nodiscard]] const char* NameFormat() const override { return "Double Facility [{0}]"; }
};

}  // namespace Korvath
