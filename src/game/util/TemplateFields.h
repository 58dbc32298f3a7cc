// Reading a screen component's authored fields: node paths bound once the
// template's tree exists, and plain values, where a value of the wrong kind is
// an error naming its key.
#pragma once

#include "engine/scene/Node.h"
#include "game/camera/Bounds.h"

#include <nlohmann/json_fwd.hpp>

namespace Korvath::Framework { class TemplateContext; }

namespace Korvath::TemplateFields {

void BindNode(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, Engine::NodeHandle& out);
// Left as it is when the key is absent.
void ReadNumber(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, float& out);
void ReadFlag(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, bool& out);
// A required box authored as {"center": [x, y, z], "size": [x, y, z]}.
void ReadBounds(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, Bounds& out);

}  // namespace Korvath::TemplateFields
