/*
 * Copies authored JSON fields into a component's variables, while the context resolves nodes and
 * collects errors. A value is written only after its type check, so a default set by the caller
 * survives bad input. Numbers and flags are optional, but a box is required.
 */
#include "game/util/TemplateFields.h"

#include "framework/template/TemplateContext.h"

#include <nlohmann/json.hpp>

namespace Korvath::TemplateFields {

void BindNode(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, Engine::NodeHandle& out) {
    // The lambda holds out by reference, so out must stay in place until the context has run it.
    context.ResolveNode(fields, key, [&out](Engine::Node& node) { out = Engine::NodeHandle(&node); });
}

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

namespace {

bool ReadVector3(const nlohmann::json& value, Engine::Vector3& out) {
    // All three entries are checked before out is written: [1, "2", 3] fails and leaves it
    // unchanged.
    if (!value.is_array() || value.size() != 3) return false;
    for (const auto& v : value) {
        if (!v.is_number()) return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

}  // namespace

void ReadBounds(const nlohmann::json& fields, Framework::TemplateContext& context, const char* key, Bounds& out) {
    Engine::Vector3 centre, size;
    const auto box = fields.find(key);
    // The tests run in this order because looking up a missing key with [] on a const object is
    // undefined.
    if (box == fields.end() || !box->is_object() || !box->contains("center") || !box->contains("size") ||
        !ReadVector3((*box)["center"], centre) || !ReadVector3((*box)["size"], size)) {
        context.Error(key, "expected {\"center\": [x, y, z], \"size\": [x, y, z]}");
        return;
    }
    out = Bounds::FromCenterSize(centre, size);
}

}  // namespace Korvath::TemplateFields
