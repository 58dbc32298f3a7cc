/*
 * Carries a thrown dart from its record to the end of its flight. OnShow places, scales and turns
 * the node from the record, and OnUpdate moves it until InView fails. A dart that leaves the view
 * announces a miss and hides itself here, while a hit is handled by the struck duellist in
 * TargetableEntity::OnTriggerEnter, which announces it and hides the dart.
 */
#include "game/modes/tower/Dart.h"

#include "game/camera/BICamera.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/session/events/DartHideEventArgs.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath {

void Dart::ShowDart(std::shared_ptr<WeaponData> data) {
    EntityExtension::ShowEntity<Dart>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90, std::move(data));
}

void Dart::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Renderer = CachedNode().GetComponentInChildren<Engine::SpriteRenderer>(true);
    m_Contacts = &CachedNode().AddComponent<EntityContacts>();
}

void Dart::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<WeaponData>();
    m_Contacts->SetEntityId(Id());
    SetName(Utilities::Text::Format("Dart [{0}]", Id()));
    if (!m_Data) return;
    CachedNode().SetPosition(m_Data->Position);
    CachedNode().SetLocalScale(m_Data->Scale);
    // The sprite points along +x: turn it to where it flies.
    CachedNode().SetLocalEulerZ(std::atan2(m_Data->Direction.y, m_Data->Direction.x) * Engine::Mathf::Rad2Deg);
}

void Dart::OnHide(bool isShutdown, const std::any& userData) {
    m_Data.reset();
    // The node's colliders now resolve to entity 0, so a late contact finds no dart.
    m_Contacts->SetEntityId(0);
    Entity::OnHide(isShutdown, userData);
}

void Dart::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    if (!m_Data) return;
    // With a direction of length 1.5 and speed 13 the dart covers 19.5 units a second.
    CachedNode().SetPosition(CachedNode().Position() + m_Data->Direction * (m_Speed * elapsed));
    // Checked after the camera has moved this frame (it follows and shakes before the entities).
    if (InView()) return;
    // The owner id is read before the hide is asked for, because OnHide drops the record.
    GameEntry::Event().Fire(DartHideEventArgs::Fill(false, m_Data->OwnerId));
    GameEntry::Entity().HideEntity(Id());
}

bool Dart::InView() const {
    const BICamera* camera = GameEntry::MoveCamera();
    // Without a camera the dart counts as seen, so it flies on and reports no miss.
    if (camera == nullptr || camera->CurrentCamera() == nullptr) return true;
    const Engine::Rect bounds = m_Renderer != nullptr ? m_Renderer->WorldBounds()
                                                      : Engine::Rect{CachedNode().Position().x, CachedNode().Position().y, 0, 0};
    return bounds.Overlaps(camera->CurrentCamera()->ViewRect());
}

}  // namespace Korvath
