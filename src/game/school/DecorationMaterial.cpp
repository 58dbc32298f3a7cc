/*
 * Reads a node's decoration fields one by one: an absent field keeps its default, and a malformed
 * one is reported to the context and leaves its member unchanged while the others are still read.
 */
#include "game/school/DecorationMaterial.h"

namespace Korvath {

void DecorationMaterial::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    if (const auto it = fields.find("decorationType"); it != fields.end()) {
        // Anything but an integer becomes 0 and so fails the range check, which lets one message
        // cover both 2.5 and 6.
        const int type = it->is_number_integer() ? it->get<int>() : 0;
        if (type < 1 || type > 5) context.Error("decorationType", "expected a decoration type 1 to 5");
        else Type = static_cast<DecorationType>(type);
    }
    if (const auto it = fields.find("discardable"); it != fields.end()) {
        if (!it->is_boolean()) context.Error("discardable", "expected true or false");
        else Discardable = it->get<bool>();
    }
    if (const auto it = fields.find("effectPosition"); it != fields.end()) {
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
            context.Error("effectPosition", "expected [x, y, z]");
        else EffectPosition = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
}

}  // namespace Korvath
