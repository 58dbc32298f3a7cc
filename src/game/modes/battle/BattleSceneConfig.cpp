#include "game/modes/battle/BattleSceneConfig.h"

#include "game/util/TemplateFields.h"

#include "engine/scene/Node.h"

#include <array>
#include <utility>

namespace Korvath {

void BattleSceneConfig::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    TemplateFields::ReadBounds(fields, context, "Boundary", Boundary);
    for (const auto& [key, target] : {std::pair{"SpawnPosition", &SpawnPosition}, std::pair{"EndPosition", &EndPosition}}) {
        if (!fields.contains(key)) context.Error(key, "missing node reference");
        context.ResolveNode(fields, key, [target = target](Engine::Node& node) { *target = &node; });
    }
    // The fight pairs slot i of one side with attack position i of the other and
    // calls until one array is full while it waits for another: arrays of
    // different lengths would index past an end or wait for ever.
    const std::array<std::pair<const char*, std::vector<Engine::Node*>*>, 4> arrays{{{"LeftSpawnPostions", &LeftSpawnPostions},
                                                                                     {"LeftAttackPositions", &LeftAttackPositions},
                                                                                     {"RightSpawnPostions", &RightSpawnPostions},
                                                                                     {"RightAttackPositions", &RightAttackPositions}}};
    std::size_t length = 0;
    for (const auto& [key, target] : arrays) {
        const auto it = fields.find(key);
        if (it == fields.end() || !it->is_array() || it->empty()) {
            context.Error(key, "expected a non-empty array of node paths");
            continue;
        }
        if (length == 0) length = it->size();
        if (it->size() != length) context.Error(key, "expected " + std::to_string(length) + " positions, as many as LeftSpawnPostions");
        context.ResolveNodes(fields, key, [target = target](Engine::Node& node) { target->push_back(&node); });
    }
}

}  // namespace Korvath
