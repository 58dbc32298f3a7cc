/*
 * Runs an arena whose facilities are child entities, one per slot. Showing a facility is only a
 * request: it joins m_Facilities when it attaches and leaves when it detaches, so code needing the
 * object must wait for the attach. Training lends a facility by noting its slot under the
 * trainee's id until StopTraining. A capacity upgrade goes through UpgradeArena to AddFacilities,
 * which starts one BuildFacility routine for each new slot. m_Building marks those slots until
 * their facilities are in the map.
 */
#include "game/school/NotFixedArena.h"

#include "engine/core/Log.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/AssetUtility.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/school/ArenaEffects.h"

namespace Korvath {

// The base runs first, and without data or an arena row no facility is requested. A count of 3
// requests slots 0, 1 and 2 as finished facilities, with no build sequence.
void NotFixedArena::OnShow(const std::any& userData) {
    BaseArena::OnShow(userData);
    if (!m_Data || m_ArenaFacility == nullptr) return;
    const int count = FacilityCount(m_ArenaFacility->Para());
    for (int i = 0; i < count; ++i) ShowFacility(i, false);
}

// Lending, build marks and the kept decoration are dropped, and a running build sound is stopped.
// m_Facilities is not cleared here; its entries go in OnDetached.
void NotFixedArena::OnHide(bool isShutdown, const std::any& userData) {
    BaseArena::OnHide(isShutdown, userData);
    m_AddFacilitiesCor.reset();
    m_TrainingTraineeId.clear();
    m_Building.clear();
    if (m_BuildingSoundId) ArenaEffects::StopSound(*m_BuildingSoundId);
    m_BuildingSoundId.reset();
    m_FacilityDecoration = nullptr;
}

// An empty result means there is no such slot: with 4 containers, 0 to 3 give a path and 4 gives
// none.
std::string NotFixedArena::SlotPath(int index) const {
    const ArenaConfigs* configs = Configs();
    if (configs == nullptr || index < 0 || index >= static_cast<int>(configs->FacilityContainers.size())) return {};
    return "Arena/" + configs->FacilityContainers[index]->Name();
}

void NotFixedArena::ShowFacility(int index, bool isBuilding) {
    const std::string path = SlotPath(index);
    if (path.empty()) {
        Engine::Log::Error("{0}: no facility slot {1}.", Name(), index);
        return;
    }
    auto data = std::make_shared<FacilityData>(EntityExtension::GenerateSerialId(), Id(), path, index, Build(), isBuilding);
    data->UseNativeScale = true;
    // Qualified because the member function of the same name would hide the free one.
    Korvath::ShowFacility(GameEntry::Entity(), std::move(data));
}

// Says no for the whole arena until its scaling is complete and while it is itself being built,
// before looking at single facilities. StartTraining looks at the facilities only, so this is the
// place where the arena's own state counts.
bool NotFixedArena::HasFreePosition() const {
    if (!ScaleCompleted() || Building()) return false;
    for (const auto& [index, facility] : m_Facilities)
        if (!facility->Building() && !facility->InUsing()) return true;
    return false;
}

// The map is ordered by slot, so the lowest free slot is lent: with 0 in use, 1 being built and 2
// idle, the trainee gets 2. Returns null, and notes nothing, when none is free.
Facility* NotFixedArena::StartTraining(const Entity& trainee) {
    for (const auto& [index, facility] : m_Facilities) {
        // A facility still being built is not lent, whatever HasFreePosition said.
        if (facility->InUsing() || facility->Building()) continue;
        facility->SetInUsing(true);
        m_TrainingTraineeId[trainee.Id()] = index;
        return facility;
    }
    return nullptr;
}

// Does nothing for a trainee without a facility, so a second call is harmless. The slot number is
// looked up again because the facility may have detached meanwhile; the loan is erased either way.
void NotFixedArena::StopTraining(const Entity& trainee) {
    const auto it = m_TrainingTraineeId.find(trainee.Id());
    if (it == m_TrainingTraineeId.end()) return;
    if (const auto facility = m_Facilities.find(it->second); facility != m_Facilities.end()) {
        facility->second->SetInUsing(false);
        facility->second->StopAction();
    }
    m_TrainingTraineeId.erase(it);
}

Facility* NotFixedArena::GetFaility(const Entity& trainee) const {
    const auto it = m_TrainingTraineeId.find(trainee.Id());
    if (it == m_TrainingTraineeId.end()) return nullptr;
    const auto facility = m_Facilities.find(it->second);
    return facility != m_Facilities.end() ? facility->second : nullptr;
}

// Only the Count attribute is handled here. A newer purchase replaces an AddFacilities still
// waiting: going to 4 and then to 5 before it proceeds leaves one routine that fills up to 5.
// BuildFacility routines already started are separate and are not stopped here.
void NotFixedArena::UpgradeArena(int attribute, int level) {
    if (attribute != ArenaAttribute::Count) {
        BaseArena::UpgradeArena(attribute, level);
        return;
    }
    if (m_AddFacilitiesCor) Routines().StopRoutine(*m_AddFacilitiesCor);
    m_AddFacilitiesCor.reset();
    const DRArena* row = FindArenaRow(attribute, level);
    if (row == nullptr) return;
    m_AddFacilitiesCor = Routines().StartRoutine(AddFacilities(row));
}

Engine::Routine NotFixedArena::AddFacilities(const DRArena* row) {
    const std::string form = AssetUtility::GetUIFormAsset("ArenaUpgradeForm");
    auto& ui = GameEntry::UI();
    // The captured form name lives in the coroutine's frame, so the reference stays valid across
    // the wait. A form still loading counts as open.
    auto screenClosed = Engine::WaitUntil([&ui, &form] { return !ui.HasUIForm(form) && !ui.IsLoadingUIForm(form); });
    co_await std::move(screenClosed);
    // Switched only after the wait, so until then the arena keeps its former row.
    m_ArenaFacility = row;
    const int count = FacilityCount(row->Para());
    // All builds share one sound; a held id means it is already playing.
    if (!m_BuildingSoundId) m_BuildingSoundId = ArenaEffects::PlaySound(Constant::Sound::Building);
    // Slots already standing or being built count as present: a second purchase
    // during a build must not build the same slot twice.
    for (int i = 0; i < count; ++i) {
        if (m_Facilities.contains(i) || m_Building.contains(i)) continue;
        // The slot is claimed before its routine starts, which later replaces the 0 with the
        // effect id. With slots 0 and 1 standing and a count of 4, slots 2 and 3 are claimed.
        m_Building[i] = 0;
        Routines().StartRoutine(BuildFacility(i));
    }
    // Dropping the handle keeps a later upgrade from stopping a routine that has already finished.
    m_AddFacilitiesCor.reset();
}

Engine::Routine NotFixedArena::BuildFacility(int index) {
    const int effectId = ArenaEffects::ShowFacilityBuild(Id(), SlotPath(index), index);
    m_Building[index] = effectId;
    auto settled = Engine::WaitUntil([this, effectId] { return ArenaEffects::IsSettled(effectId, Id()); });
    co_await std::move(settled);
    co_await ArenaEffects::PlayFacilityBuild(effectId);
    ShowFacility(index, true);
    // The highest slot ends the shared sound: with a count of 4, that is index 3. The row is read
    // again after the waits, so a purchase made meanwhile passes this on to its own last slot.
    if (m_ArenaFacility != nullptr && index + 1 == FacilityCount(m_ArenaFacility->Para()) && m_BuildingSoundId) {
        ArenaEffects::StopSound(*m_BuildingSoundId);
        m_BuildingSoundId.reset();
    }
    ArenaEffects::PlaySound(Constant::Sound::Built);
    // ShowFacility only asked for the entity; the at() below would throw if the facility had not
    // attached yet.
    auto shown = Engine::WaitUntil([this, index] { return m_Facilities.contains(index); });
    co_await std::move(shown);
    ArenaEffects::Hide(effectId);
    // Erased only once the facility is in m_Facilities, so AddFacilities finds the slot in one map
    // or the other throughout.
    m_Building.erase(index);
    m_Facilities.at(index)->HideEffectBuilt();
}

void NotFixedArena::ApplyDecoration(const DRDecorate& decoration, bool playEffect) {
    if (decoration.Type() != DecorationType::Facility) {
        BaseArena::ApplyDecoration(decoration, playEffect);
        return;
    }
    // The address is kept for facilities that attach later, so the row must outlive this arena's
    // showing.
    m_FacilityDecoration = &decoration;
    ChangeDecorations(m_Facilities, decoration, playEffect);
}

void NotFixedArena::ChangeDecorations(const std::map<int, Facility*>& facilities, const DRDecorate& decoration, bool playEffect) {
    for (const auto& [index, facility] : facilities) facility->ApplyDecoration(decoration, playEffect);
}

void NotFixedArena::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    Entity::OnAttached(child, parentPath, userData);
    if (auto* facility = dynamic_cast<Facility*>(&child)) {
        // A facility that attaches after the decoration was chosen takes it on without the effect.
        if (m_FacilityDecoration != nullptr) facility->ApplyDecoration(*m_FacilityDecoration, false);
        m_Facilities[facility->Index()] = facility;
    }
}

void NotFixedArena::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    if (auto* facility = dynamic_cast<Facility*>(&child)) {
        // By identity: a hidden facility no longer knows its slot.
        std::erase_if(m_Facilities, [facility](const auto& entry) { return entry.second == facility; });
    }
    Entity::OnDetached(child, userData);
}

void ShowNotFixedArena(Framework::EntityManager& entities, std::shared_ptr<ArenaData> data) {
    if (!data || data->Build == nullptr) {
        Engine::Log::Warning("Data is invalid.");
        return;
    }
    const std::string asset = AssetUtility::GetEntityAsset(data->Build->Entity());
    // The id is copied out first, since data is moved away within the call below.
    const int id = data->Id();
    entities.ShowEntity<NotFixedArena>(id, asset, std::string(Constant::Configs::BackgroundGroup), 90, Entity::Wrap(std::move(data)));
}

}  // namespace Korvath
