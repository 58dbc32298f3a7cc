#include "engine/scene/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace Korvath::Engine {

ComponentTypeId ComponentType::IdOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, ComponentTypeId> s_Ids;
    // Id 0 stays "not yet known", for a component that has not joined a node.
    return s_Ids.try_emplace(std::type_index(type), static_cast<ComponentTypeId>(s_Ids.size() + 1)).first->second;
}

std::int32_t& ComponentType::GrowTo(ComponentTypeId dynamicType, ComponentTypeId asked) {
    if (dynamicType >= s_Casts.size()) s_Casts.resize(dynamicType + 1);
    std::vector<std::int32_t>& row = s_Casts[dynamicType];
    if (asked >= row.size()) row.resize(asked + 1, Unknown);
    return row[asked];
}

}  // namespace Korvath::Engine
