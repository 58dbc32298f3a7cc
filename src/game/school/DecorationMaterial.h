// Marks a node of an arena as belonging to one decoration type. A discardable
// node is part of the undecorated arena and goes away once a decoration of its
// type is applied; the others appear then, with their sparkle at EffectPosition.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/template/TemplateContext.h"
#include "game/data/DataEnums.h"

namespace Korvath {

class DecorationMaterial : public Engine::Component {
public:
    // Fields: "decorationType" (1 … 5), "discardable", "effectPosition" [x, y, z].
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    DecorationType Type = DecorationType::Ornaments;
    bool Discardable = false;
    Engine::Vector3 EffectPosition;
};

}  // namespace Korvath
