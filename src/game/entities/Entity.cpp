/*
 * Gives a shown entity its data record and releases it on hiding. OnShow places the node from the
 * record.
 */
#include "game/entities/Entity.h"

#include "engine/core/Log.h"
#include "game/util/Utilities.h"

namespace Korvath {

void Entity::OnShow(const std::any& userData) {
    Framework::EntityLogic::OnShow(userData);
    // The pointer form yields null on a mismatch instead of throwing. The type must match exactly:
    // a shared_ptr to a derived record has to be converted before it goes into the std::any.
    const auto* record = std::any_cast<std::shared_ptr<Korvath::EntityData>>(&userData);
    if (record == nullptr || *record == nullptr) {
        m_EntityData.reset();
        Engine::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData = *record;
    SetName(Utilities::Text::Format("[Entity {0}]", Id()));
    Engine::Node& node = CachedNode();
    // With a native flag set, the node keeps the value it already has.
    if (!m_EntityData->UseNativePosition) node.SetLocalPosition(m_EntityData->Position);
    if (!m_EntityData->UseNativeRotation) node.SetLocalRotation(m_EntityData->Rotation);
    if (!m_EntityData->UseNativeScale) node.SetLocalScale(m_EntityData->Scale);
}

void Entity::OnHide(bool isShutdown, const std::any& userData) {
    Framework::EntityLogic::OnHide(isShutdown, userData);
    // The record belongs to this show; a pooled instance gets a fresh one next time.
    m_EntityData.reset();
}

}  // namespace Korvath
