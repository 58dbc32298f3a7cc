// The characters the school shows: their logic classes live in agents/, a room
// above the school's, so the school names them by kind instead of by class. A
// kind fixes the logic's registered name, the entity group and the priority;
// agents/ registers each kind's logic with the entity manager when the game
// starts (RegisterAgentLogic), and its own show operations use the same name, so
// an instance the school hid is taken from the same pool.
#pragma once

#include "game/entities/EntityData.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

#include <memory>
#include <string>
#include <string_view>

namespace Korvath {

struct AgentKind {
    std::string_view LogicName;
    std::string_view Group;
    int Priority;
};

namespace AgentKinds {
inline constexpr AgentKind Trainee{"Trainee", Constant::Configs::TraineesGroup, 80};
inline constexpr AgentKind ReceptionTrainer{"RegisteredTrainer", Constant::Configs::BackgroundGroup, 0};
inline constexpr AgentKind TrainingTrainer{"TrainingTrainer", Constant::Configs::BackgroundGroup, 0};
inline constexpr AgentKind RecruitTrainer{"RecruitTrainer", Constant::Configs::BackgroundGroup, 0};
}  // namespace AgentKinds

// Shows a character of a registered kind from its role's template.
inline void ShowAgent(Framework::EntityManager& entities, const AgentKind& kind, std::shared_ptr<EntityData> data,
                      const DRRole* role) {
    if (!data || role == nullptr) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const int id = data->Id();
    entities.ShowEntity(id, std::string(kind.LogicName), AssetUtility::GetEntityAsset(role->Template()),
                        std::string(kind.Group), kind.Priority, Entity::Wrap(std::move(data)));
}

}  // namespace Korvath
