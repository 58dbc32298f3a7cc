/*
 * Ties the LogicName of agent kinds to factories for their logic classes, so the entity manager
 * can create the right logic from a name.
 */
#include "game/agents/AgentLogic.h"

#include "game/agents/RecruitTrainer.h"
#include "game/agents/RegisteredTrainer.h"
#include "game/agents/Trainee.h"
#include "game/agents/TrainingTrainer.h"
#include "game/entities/AgentKinds.h"

#include <memory>
#include <string>

namespace Korvath {

namespace {

template <typename TLogic>
Framework::EntityLogicType LogicOfKind(const AgentKind& kind) {
    // The name is copied and the lambda captures nothing, so the result does not depend on kind
    // afterwards.
    return {std::string(kind.LogicName), [] { return std::make_unique<TLogic>(); }};
}

}  // namespace

void RegisterAgentLogic(Framework::EntityManager& entities) {
    entities.RegisterLogic(LogicOfKind<Trainee>(AgentKinds::Trainee));
    entities.RegisterLogic(LogicOfKind<RegisteredTrainer>(AgentKinds::ReceptionTrainer));
    entities.RegisterLogic(LogicOfKind<TrainingTrainer>(AgentKinds::TrainingTrainer));
    entities.RegisterLogic(LogicOfKind<RecruitTrainer>(AgentKinds::RecruitTrainer));
}

}  // namespace Korvath
