// How a show names the logic class of an entity: a name (the pool key) and a
// creator. EntityLogicType::Of<Trainee>() is the usual form.
#pragma once

#include "framework/entity/EntityLogic.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Korvath::Framework {

struct EntityLogicType {
    std::string name;
    std::function<std::unique_ptr<EntityLogic>()> create;

    template <typename T>
    [[nodiscard]] static EntityLogicType Of() {
        return {typeid(T).name(), [] { return std::make_unique<T>(); }};
    }
};

}  // namespace Korvath::Framework
