/*
 * Small readers that each take one field of a template's JSON into a caller's variable and report
 * a wrong type to the template context.
 */
#include "game/ui/TemplateFields.h"

#include "framework/template/TemplateContext.h"

#include <nlohmann/json.hpp>

namespace Korvath::TemplateFields {

// The callback writes through a reference, so the handle must live until the context has resolved
// the node.
void BindNode(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, Engine::NodeHandle& out) {
    context.ResolveNode(fields, key, [&out](Engine::Node& node) { out = Engine::NodeHandle(&node); });
}

// A missing or mistyped field leaves the variable untouched, so the caller's initial value is the
// default.
void ReadNumber(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, float& out) {
    const auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_number()) out = it->get<float>();
    else context.Error(key, "expected a number");
}

void ReadFlag(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, bool& out) {
    const auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_boolean()) out = it->get<bool>();
    else context.Error(key, "expected true or false");
}

}  // namespace Korvath::TemplateFields
