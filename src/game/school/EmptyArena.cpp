#include "game/school/EmptyArena.h"

#include "engine/core/Log.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "game/entities/DepthOrder.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/util/LocalizationExtensions.h"
#include "game/util/Localize.h"
#include "game/util/Utilities.h"

namespace Korvath {

void EmptyArena::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_BuildPoint = CachedNode().Find("BuildPoint");
    if (m_BuildPoint == nullptr) Engine::Log::Warning("{0}: no 'BuildPoint' node.", AssetName());
    m_Locked = CachedNode().Find("Locked");
    if (m_Locked == nullptr) return;
    if (Engine::Node* reason = m_Locked->Find("Reason"))
        // Bound to its term, so a change of language in the settings re-writes it with every other text.
        if (auto* text = reason->GetComponent<Engine::TextMesh>()) LocalizationExtensions::SetTerm(*text, "UI.Build.AllTaught");
}

void EmptyArena::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<EmptyAreaData>();
    if (!m_Data) return;
    SetName(Utilities::Text::Format("Empty Arena [{0}]", Id()));
    // A pooled plot kept the text of the language it was last shown in.
    if (m_Locked != nullptr) Localize::ApplyAll(*m_Locked);
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    CachedNode().SetLocalPosition(m_Data->Position);
    // Trainees walk past the sign: it stands among them by its ground line.
    if (m_BuildPoint != nullptr) DepthOrder::Apply(m_BuildPoint->GetComponent<Engine::SpriteRenderer>(), *m_BuildPoint);
}

void EmptyArena::HideBuildSign() {
    if (m_BuildPoint != nullptr) m_BuildPoint->SetActive(false);
}

void EmptyArena::SetLocked(bool locked) {
    // Sign and lock are opposites: unlocking also brings back a sign that HideBuildSign switched
    // off.
    if (m_BuildPoint != nullptr) m_BuildPoint->SetActive(!locked);
    if (m_Locked != nullptr) m_Locked->SetActive(locked);
}

void EmptyArena::OnHide(bool isShutdown, const std::any& userData) {
    // Undoes both HideBuildSign and SetLocked, so the next show does not inherit the last plot's
    // state.
    if (m_BuildPoint != nullptr) m_BuildPoint->SetActive(true);
    if (m_Locked != nullptr) m_Locked->SetActive(false);
    for (Engine::TweenAnimation* tween : Engine::TweenAnimation::AllOn(CachedNode())) tween->Rewind();
    // From here on Index() returns -1.
    m_Data.reset();
    Entity::OnHide(isShutdown, userData);
}

void ShowEmptyArena(Framework::EntityManager& entities, std::shared_ptr<EmptyAreaData> data) {
    EntityExtension::ShowEntity<EmptyArena>(entities, std::string(Constant::Configs::BackgroundGroup), 90, std::move(data));
}

}  // namespace Korvath
