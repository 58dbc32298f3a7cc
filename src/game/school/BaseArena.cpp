/*
 * Runs a bought arena from show to hide: it finds its table rows for the saved levels, shows its
 * trainer, applies decorations and attaches itself to its training area. A ready arena jumps to
 * the end of its animations, while one being built stays at scale zero until PlayAnimationShow
 * starts UnlockSequence. Upgrade and decoration events then change the rows and pictures in use.
 * Waiting work runs as routines on the arena's own host, which OnHide stops before it puts the
 * pictures back.
 */
#include "game/school/BaseArena.h"

#include "engine/core/Log.h"
#include "framework/ui/UIFormLogic.h"
#include "game/data/SchoolParameters.h"
#include "game/entities/AgentKinds.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/session/IGameController.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/school/ArenaEffects.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath {

// Rounding also absorbs small float errors: 2.9999 gives 3, where a plain cast would give 2.
int BaseArena::FacilityCount(float para) {
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(para));
}

void BaseArena::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    Engine::Node& root = CachedNode();
    // Added and looked up once here, not in OnShow, because an entity can be shown again after a
    // hide and would otherwise gain a second host.
    m_Routines = &root.AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
    m_Configs = root.GetComponent<ArenaConfigs>();
    m_ArenaContainer = root.Find("Arena");
    m_AnimationShow = Engine::TweenAnimation::Find(root, "Show");
    m_AnimationScale = Engine::TweenAnimation::Find(root, "Scale");
    if (m_Configs == nullptr || m_ArenaContainer == nullptr)
        Engine::Log::Error("{0}: an arena needs ArenaConfigs and an 'Arena' node.", AssetName());
    // The current member value is passed along as the fallback.
    m_BaseNum = SchoolParameters::Float("Cost_Multiple", m_BaseNum);
    m_ImgFloor = root.GetComponent<Engine::SpriteRenderer>();
}

// Returns null after logging when no row matches, so callers must cope: CalTrainDuration then
// gives 0, and an upgrade keeps the row it had.
const DRArena* BaseArena::FindArenaRow(int attribute, int level) const {
    const auto* table = GameEntry::DataTable().GetDataTable<DRArena>();
    const int buildId = Build() != nullptr ? Build()->Id() : 0;
    const DRArena* row = table ? table->GetDataRow([&](const DRArena& r) {
        return r.BuildId() == buildId && r.Attribute() == attribute && r.Level() == level;
    }) : nullptr;
    if (row == nullptr) Engine::Log::Error("Arena row of build {0}, attribute {1}, level {2} is missing.", buildId, attribute, level);
    return row;
}

void BaseArena::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = EntityData<ArenaData>();
    // Without a build there are no rows to look up, so the arena is left unsubscribed and
    // unattached. OnHide still works, since it checks what may be null.
    if (!m_Data || m_Data->Build == nullptr) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    auto& events = GameEntry::Event();
    // The handlers capture this, so both subscriptions are members that OnHide resets; otherwise a
    // hidden arena would go on reacting.
    m_Upgrade = events.Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnUpgrade(e); });
    m_Decoration = events.Subscribe<ApplyDecorationEventArgs>([this](const ApplyDecorationEventArgs& args) {
        if (args.Index == Index()) m_Routines->StartRoutine(ApplyDecorationAfterClose(args.FormSerialId, args.DecorateId));
    });

    // A missing save entry does not stop the show: the attributes fall back to level 1 and no
    // decorations are applied.
    const ArenaInfo* arenaInfo = GetArenaInfo();
    if (arenaInfo == nullptr) Engine::Log::Error("The school has no arena in slot {0}.", m_Data->Index);

    if (const auto* roles = GameEntry::DataTable().GetDataTable<DRRole>())
        m_Role = roles->GetDataRow([](const DRRole& r) { return r.Type() == RoleType::Trainer; });
    ShowTrainer();

    const auto level = [arenaInfo](int attribute) {
        const AttributeInfo* info = arenaInfo ? arenaInfo->GetAttributeInfo(attribute) : nullptr;
        return info != nullptr ? info->Level : 1;
    };
    m_ArenaFacility = FindArenaRow(ArenaAttribute::Count, level(ArenaAttribute::Count));
    m_ArenaTeachTime = FindArenaRow(ArenaAttribute::TeachingSpeed, level(ArenaAttribute::TeachingSpeed));
    m_IncomeRows.clear();
    if (const auto* incomes = GameEntry::DataTable().GetDataTable<DRIncome>()) m_IncomeRows = incomes->GetAllDataRows();
    // Built after m_IncomeRows is filled, because the rows are passed in here. The optional is
    // emptied on hide and made anew for the next show.
    m_ArenaTeachIncome.emplace(m_Data->Build->Type(), ArenaAttribute::TeachingIncome, m_Data->Build->BaseCost(),
                               level(ArenaAttribute::TeachingIncome), m_BaseNum, m_IncomeRows);

    SetName(Utilities::Text::Format("{0} [{1}]", ArenaTypeName(m_Data->Build->Type()).value_or("None"), Id()));
    m_Building = m_Data->IsBuilding;
    if (m_Building) {
        // Out of sight under the room being built: "Show" grows it from there and
        // hands over to "Scale", which brings the facilities in.
        if (m_AnimationScale != nullptr) m_AnimationScale->Rewind();
        CachedNode().SetLocalScale({0, 0, 1});
        // UnlockSequence later waits for, plays and hides the effect by this id.
        m_EffectBuiltId = ArenaEffects::ShowBuilt(Id());
    } else {
        // Jump to the end without the callbacks: the arena stands there already.
        if (m_AnimationScale != nullptr) m_AnimationScale->Complete();
        if (m_AnimationShow != nullptr) m_AnimationShow->Complete();
        // No sparkle on entering the school: these decorations were applied earlier, so only their
        // pictures and nodes are set.
        if (arenaInfo != nullptr) ApplyDecorations(*arenaInfo, false);
    }
    GameEntry::Entity().AttachEntity(Id(), m_Data->ParentEntityId, m_Data->ParentTransformPath);
    // Set after attaching because the position is relative to the parent node.
    CachedNode().SetLocalPosition(m_Data->Position);
}

void BaseArena::ShowTrainer() {
    if (m_Role == nullptr) return;
    const Engine::Vector3 position = m_Configs && m_Configs->TrainerPosition ? m_Configs->TrainerPosition->LocalPosition() : Engine::Vector3{};
    auto data = std::make_shared<TrainerData>(EntityExtension::GenerateSerialId(), Id(), std::string{}, m_Role);
    data->Position = position;
    // The id is taken before data is moved away in the next call.
    m_TrainerId = data->Id();
    ShowAgent(GameEntry::Entity(), AgentKinds::TrainingTrainer, std::move(data), m_Role);
}

void BaseArena::OnHide(bool isShutdown, const std::any& userData) {
    m_Upgrade.Reset();
    m_Decoration.Reset();
    // Must come before the pictures are restored: a waiting ReplacePicture holds references to the
    // originals and could still start a replacement afterwards.
    m_Routines->StopAll();
    m_ArenaTeachIncome.reset();
    m_ArenaFacility = nullptr;
    m_ArenaTeachTime = nullptr;
    m_Role = nullptr;
    if (m_AnimationScale != nullptr) m_AnimationScale->Rewind();
    if (m_AnimationShow != nullptr) m_AnimationShow->Rewind();
    // The original is empty if the floor was never replaced, and then the sprite is left alone. It
    // is kept after the hide, so a later show need not capture it again.
    if (m_ImgFloor != nullptr && m_OriginalSpriteFloor) m_ImgFloor->SetSprite(m_OriginalSpriteFloor);
    if (m_Configs != nullptr)
        for (std::size_t i = 0; i < m_OriginalPlatform.size() && i < m_Configs->ImgPlatform.size(); ++i)
            if (m_OriginalPlatform[i]) m_Configs->ImgPlatform[i]->SetSprite(m_OriginalPlatform[i]);
    m_EffectBuiltId = 0;
    m_TrainerId = 0;
    m_Building = false;
    // From here Index() gives -1 and GetArenaInfo() null, so this follows the work that belongs to
    // the shown arena.
    m_Data.reset();
    Entity::OnHide(isShutdown, userData);
}

// Null while the arena is hidden, without a running session, or when the slot is not in the save.
// Don't keep the pointer across a purchase.
const ArenaInfo* BaseArena::GetArenaInfo() const {
    const IGameController* session = IGameController::Instance();
    return m_Data && session != nullptr ? session->School().GetArena(m_Data->Index) : nullptr;
}

// Tells only that the arena has finished appearing; it does not look at which facilities are in
// use.
bool BaseArena::HasFreePosition() const { return ScaleCompleted(); }

void BaseArena::PlayAnimationShow() {
    if (m_AnimationShow != nullptr) m_AnimationShow->Restart();
    m_Routines->StartRoutine(UnlockSequence());
}

Engine::Routine BaseArena::UnlockSequence() {
    // Playing too early would find no effect and skip the sparkle. If its show failed, this wait
    // ends as well and the arena unlocks without it.
    auto settled = Engine::WaitUntil([this] { return ArenaEffects::IsSettled(m_EffectBuiltId, Id()); });
    co_await std::move(settled);
    ArenaEffects::PlaySound(Constant::Sound::Built);
    co_await ArenaEffects::PlayBuilt(m_EffectBuiltId);
    ArenaEffects::Hide(m_EffectBuiltId);
    m_EffectBuiltId = 0;
    m_Building = false;
    // Only a ready show completes "Scale"; a bought arena must complete it here
    // or it would never take trainees until the school is entered again.
    if (m_AnimationScale != nullptr) m_AnimationScale->Complete();
}

void BaseArena::OnUpgrade(const UpgradeEventArgs& args) {
    const ArenaInfo* arenaInfo = GetArenaInfo();
    if (args.UpgradeType != UpgradeType::Arena || args.Index != Index() || arenaInfo == nullptr) return;
    const AttributeInfo* info = arenaInfo->GetAttributeInfo(args.Attribute);
    if (info == nullptr) return;
    // The level comes from the save, not from the event, so the save must be updated before the
    // event is fired.
    UpgradeArena(args.Attribute, info->Level);
}

// Income and teaching speed are handled here; the other attributes pass through unchanged. If the
// speed row is missing, the old teaching time stays in force.
void BaseArena::UpgradeArena(int attribute, int level) {
    if (attribute == ArenaAttribute::TeachingIncome && m_ArenaTeachIncome) m_ArenaTeachIncome->Upgrade(level);
    else if (attribute == ArenaAttribute::TeachingSpeed) {
        if (const DRArena* row = FindArenaRow(attribute, level)) m_ArenaTeachTime = row;
    }
}

Engine::Routine BaseArena::ApplyDecorationAfterClose(int formSerialId, int decorateId) {
    auto closed = Engine::WaitUntil([formSerialId] {
        // A loading form is checked separately, because it is not yet among the open ones and
        // would look closed. Serial id 0 means there is no form to wait for.
        return formSerialId == 0 || (!GameEntry::UI().HasUIForm(formSerialId) && !GameEntry::UI().IsLoadingUIForm(formSerialId));
    });
    co_await std::move(closed);
    // The row is looked up after the wait, so only the id has to live through it.
    const auto* table = GameEntry::DataTable().GetDataTable<DRDecorate>();
    const DRDecorate* row = table ? table->GetDataRow(decorateId) : nullptr;
    if (row == nullptr) Engine::Log::Error("Decorate row {0} of arena {1} is missing.", decorateId, Index());
    else ApplyDecoration(*row, true);
}

void BaseArena::ApplyDecorations(const ArenaInfo& arenaInfo, bool playEffect) {
    if (!arenaInfo.Decorations) return;
    const auto* table = GameEntry::DataTable().GetDataTable<DRDecorate>();
    // A missing row skips that decoration alone; the rest of the list is still applied.
    for (const DecorationInfo& info : *arenaInfo.Decorations) {
        const DRDecorate* row = table ? table->GetDataRow(info.Id) : nullptr;
        if (row == nullptr) Engine::Log::Error("Decorate row {0} of arena {1} is missing.", info.Id, Index());
        else ApplyDecoration(*row, playEffect);
    }
}

void BaseArena::ApplyDecoration(const DRDecorate& decoration, bool playEffect) {
    switch (decoration.Type()) {
    case DecorationType::Floor:
        // Run on the arena's host so that a hide stops it while it waits for the authored picture.
        if (m_ImgFloor != nullptr) m_Routines->StartRoutine(ArenaEffects::ReplacePicture(*m_ImgFloor, decoration, m_OriginalSpriteFloor));
        if (playEffect) ArenaEffects::ShowDecoration(Id(), {}, decoration, {});
        break;
    case DecorationType::Platform:
        if (m_Configs == nullptr || m_Configs->ImgPlatform.empty()) break;
        // Sized before the loop because each routine keeps a reference to its element. The size is
        // the same on later calls, so the elements do not move under a routine still waiting.
        m_OriginalPlatform.resize(m_Configs->ImgPlatform.size());
        for (std::size_t i = 0; i < m_Configs->ImgPlatform.size(); ++i)
            m_Routines->StartRoutine(ArenaEffects::ReplacePicture(*m_Configs->ImgPlatform[i], decoration, m_OriginalPlatform[i]));
        // All platform pictures change, but the sparkle plays once, at the first.
        if (playEffect) ArenaEffects::ShowDecoration(Id(), m_Configs->ImgPlatform.front()->GetNode().Name(), decoration, {});
        break;
    case DecorationType::Ornaments:
    case DecorationType::WallDecoration:
        if (m_Configs == nullptr) break;
        for (DecorationMaterial* material : m_Configs->DecorationMaterials) {
            if (material->Type != decoration.Type()) continue;
            // Applying a decoration turns off the discardable nodes of its type and turns on the
            // others. Only those turned on get a sparkle.
            material->GetNode().SetActive(!material->Discardable);
            if (!material->Discardable && playEffect)
                ArenaEffects::ShowDecoration(Id(), material->GetNode().Name(), decoration, material->EffectPosition);
        }
        break;
    default: break;
    }
}

}  // namespace Korvath
