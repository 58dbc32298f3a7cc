/*
 * Runs the school scene as the parent entity of its trainers, arenas and empty plots. OnInit
 * gathers the configured areas, and OnShow fills them from the open session's school and asks for
 * the entities that stand on them. Those entities arrive later through OnAttached, which passes
 * them to the areas, and Complete turns true once the areas have what they wait for. While shown,
 * events add desks and arenas, and updates feed touches to the areas. Walking trainees are served
 * by the choice of a reception or training area, the door points and the path grid scanned at the
 * end of OnShow.
 */
#include "game/school/GameScene.h"

#include "game/camera/BICamera.h"
#include "game/data/DRRole.h"
#include "game/entities/EntityData.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/session/IGameController.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/school/BaseArena.h"
#include "game/school/EmptyArena.h"
#include "game/school/RecruitArea.h"
#include "game/school/RegisteredArea.h"
#include "game/school/SchoolGrid.h"
#include "game/school/TrainingArea.h"
#include "game/util/Utilities.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/EventSystem.h"

#include <limits>
#include <optional>

#include <cassert>

namespace Korvath {

// The tap handler gets two functions: one maps screen to world, the other tells whether the
// pointer is over the UI. Without a camera the mapping just divides by 100, so (640, 360) becomes
// (6.4, 3.6).
GameScene::GameScene()
    : m_Taps(
          [](Engine::Vector2 screen) {
              const BICamera* camera = GameEntry::MoveCamera();
              return camera != nullptr && camera->CurrentCamera() != nullptr ? camera->CurrentCamera()->ScreenToWorld(screen)
                                                                              : screen / 100;
          },
          [](Engine::Vector2 screen) { return Engine::EventSystem::IsPointerOverUI(screen); }) {}

// The reference points into the session's own school, so callers need an open session and should
// not keep it beyond that session.
const SchoolInfo& GameScene::School() {
    const IGameController* session = IGameController::Instance();
    assert(session != nullptr && "the school scene stands only while a session is open");
    return session->School();
}

void GameScene::ShowGameScene(std::shared_ptr<GameSceneData> data) {
    EntityExtension::ShowEntity<GameScene>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 90,
                                           std::move(data));
}

void GameScene::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Configs = CachedNode().GetComponent<GameSceneConfigs>();
    if (m_Configs == nullptr) {
        Engine::Log::Error("{0} has no GameSceneConfigs: the school has no areas.", AssetName());
        return;
    }
    for (RegisteredArea* area : m_Configs->RegisteredAreas) area->OnInit();
    for (TrainingArea* area : m_Configs->TrainingAreas) area->OnInit();
    // The tap list is built once here, in the order recruit area, registered areas, training
    // areas; later shows reuse it.
    if (m_Configs->RecruitArea != nullptr) m_TapAreas.push_back(m_Configs->RecruitArea);
    m_TapAreas.insert(m_TapAreas.end(), m_Configs->RegisteredAreas.begin(), m_Configs->RegisteredAreas.end());
    m_TapAreas.insert(m_TapAreas.end(), m_Configs->TrainingAreas.begin(), m_Configs->TrainingAreas.end());
}

void GameScene::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    SetName(Utilities::Text::Format("GameScene [{0}]", Id()));
    if (m_Configs == nullptr) return;
    m_BuildArena = GameEntry::Event().Subscribe<BuildArenaEventArgs>([this](const BuildArenaEventArgs& e) { OnBuildArena(e); });
    m_Upgrade = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnUpgrade(e); });
    const SchoolInfo& school = School();
    for (std::size_t i = 0; i < m_Configs->RegisteredAreas.size(); ++i) {
        RegisteredArea& area = *m_Configs->RegisteredAreas[i];
        // Show returns the desks that need a trainer, and each trainer is shown with this scene's
        // id as its parent.
        for (const int desk : area.Show(static_cast<int>(i), school)) area.ShowTrainer(Id(), desk);
    }
    for (std::size_t i = 0; i < m_Configs->TrainingAreas.size(); ++i) {
        m_Configs->TrainingAreas[i]->Show(static_cast<int>(i));
        m_Configs->TrainingAreas[i]->ShowStanding(Id());
    }
    if (m_Configs->RecruitArea != nullptr) m_Configs->RecruitArea->Show(Id());
    // Drops any touch still being followed, so a press begun before this show cannot end as a tap
    // on the new one.
    m_Taps.Cancel();
    if (BICamera* camera = GameEntry::MoveCamera()) {
        camera->DefaultOrthographicSize(m_Configs->Boundary, CameraMargin);
        // The school's surroundings are dressed beyond the widest zoom of any
        // screen shape, so the view may roam that far; the school stays centred.
        camera->HoldLargestView(m_Configs->Boundary);
        camera->MoveToBottom();
    }
    ScanObstacles(GridNodeSize);
}

// Areas fill only as their entities attach, so this stays false for a while after OnShow and has
// to be asked again. A training area counts with either an arena or an empty plot on it.
bool GameScene::Complete() const {
    if (m_Configs == nullptr) return false;
    for (const RegisteredArea* area : m_Configs->RegisteredAreas)
        if (!area->Staffed()) return false;
    for (const TrainingArea* area : m_Configs->TrainingAreas)
        if (area->Arena() == nullptr && area->Empty() == nullptr) return false;
    return m_Configs->RecruitArea == nullptr || m_Configs->RecruitArea->Ready();
}

void GameScene::OnHide(bool isShutdown, const std::any& userData) {
    Entity::OnHide(isShutdown, userData);
    // The subscriptions go before the areas are hidden, so no purchase event reaches an area that
    // is already cleared.
    m_BuildArena.Reset();
    m_Upgrade.Reset();
    if (m_Configs == nullptr) return;
    for (RegisteredArea* area : m_Configs->RegisteredAreas) area->Hide();
    for (TrainingArea* area : m_Configs->TrainingAreas) area->Hide();
    if (m_Configs->RecruitArea != nullptr) m_Configs->RecruitArea->Hide();
}

void GameScene::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    m_Taps.Process(GameEntry::Engine().Input().Touches(), m_TapAreas);
}

void GameScene::OnUpgrade(const UpgradeEventArgs& args) {
    if (m_Configs == nullptr || args.UpgradeType != UpgradeType::Reception || !args.Add) return;
    for (RegisteredArea* area : m_Configs->RegisteredAreas) {
        // Every area is asked, and a trainer is shown only where AddDesk reports that it took the
        // desk.
        if (area->AddDesk(args.Index)) area->ShowTrainer(Id(), args.Index);
    }
}

void GameScene::OnBuildArena(const BuildArenaEventArgs& args) {
    // The index comes with the event and is used to address the list directly, so it is checked
    // first: with four areas, -1 and 4 are both refused with a warning.
    if (m_Configs == nullptr || args.Index < 0 || args.Index >= static_cast<int>(m_Configs->TrainingAreas.size())) {
        Engine::Log::Warning("An arena was bought for place {0}, which the school does not have.", args.Index);
        return;
    }
    m_Configs->TrainingAreas[static_cast<std::size_t>(args.Index)]->BuildArena(Id(), args.Build);
    // The last kind bought: a place still empty has nothing left to offer.
    for (const TrainingArea* area : m_Configs->TrainingAreas) area->RefreshLock();
}

namespace {

// The desk of a reception trainer, read from the record it was shown with (the
// trainer classes live in agents/, a room above this one); none for any other child.
std::optional<int> ReceptionDeskOf(const Framework::EntityLogic& child) {
    // The record is read rather than the class, and each step may fail: a child that is no Entity,
    // has no trainer record, has no role or has another role yields no desk.
    const auto* entity = dynamic_cast<const Entity*>(&child);
    const auto record = entity != nullptr ? std::dynamic_pointer_cast<const TrainerData>(entity->Data()) : nullptr;
    if (record == nullptr || record->Role == nullptr || record->Role->Type() != RoleType::Reception) return std::nullopt;
    return record->Index;
}

}  // namespace

// Sorts a new child by kind and offers it to every area of that kind. The base call runs first
// here, while OnDetached calls it last, after the areas have let go of the child.
void GameScene::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    Entity::OnAttached(child, parentPath, userData);
    if (m_Configs == nullptr) return;
    if (const std::optional<int> desk = ReceptionDeskOf(child)) {
        for (RegisteredArea* area : m_Configs->RegisteredAreas) area->SetTrainer(*desk, child.Id());
    } else if (auto* arena = dynamic_cast<BaseArena*>(&child)) {
        for (TrainingArea* area : m_Configs->TrainingAreas) area->OnArenaAttached(*arena);
    } else if (auto* empty = dynamic_cast<EmptyArena*>(&child)) {
        for (TrainingArea* area : m_Configs->TrainingAreas) area->OnEmptyArenaAttached(*empty);
    }
}

void GameScene::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    if (m_Configs != nullptr) {
        // A hidden trainer no longer knows its desk (nor that it was one): the areas
        // match their desks by entity id, and any other child matches none.
        for (RegisteredArea* area : m_Configs->RegisteredAreas) area->RemoveTrainerEntity(child.Id());
        if (const auto* arena = dynamic_cast<const BaseArena*>(&child)) {
            for (TrainingArea* area : m_Configs->TrainingAreas) area->OnArenaDetached(*arena);
        } else if (const auto* empty = dynamic_cast<const EmptyArena*>(&child)) {
            for (TrainingArea* area : m_Configs->TrainingAreas) area->OnEmptyArenaDetached(*empty);
        }
    }
    Entity::OnDetached(child, userData);
}

// Picks the area with the lowest share of its places taken, not the fewest trainees: 3 of 10 (0.3)
// wins over 2 of 4 (0.5). Equal loads keep the earlier area. Returns null only when there are no
// areas.
RegisteredArea* GameScene::GetRegisteredArea() const {
    if (m_Configs == nullptr || m_Configs->RegisteredAreas.empty()) return nullptr;
    const auto load = [](const RegisteredArea& area) {
        // Both counts become floats before dividing; as integers, every partly filled area would
        // come out as 0 and look equally free.
        return static_cast<float>(area.TotalTraineeCount()) / static_cast<float>(area.GetMaxTraineeCount());
    };
    RegisteredArea* choice = m_Configs->RegisteredAreas.front();
    float choiceLoad = load(*choice);
    for (RegisteredArea* area : m_Configs->RegisteredAreas) {
        if (!area->HasTrainer()) continue;
        // Below the smallest normal float means a load of zero, which no later area can beat, so
        // the search ends.
        if (choiceLoad < std::numeric_limits<float>::min()) break;
        if (const float l = load(*area); l < choiceLoad) {
            choice = area;
            choiceLoad = l;
        }
    }
    return choice;
}

// Among the areas whose arena is of this type, takes the shortest queue; with queues of 3, 1 and 1
// the second area is chosen. Null when no area has that type, so callers must check.
TrainingArea* GameScene::GetTrainingArea(ArenaType type) const {
    if (m_Configs == nullptr) return nullptr;
    TrainingArea* best = nullptr;
    for (TrainingArea* area : m_Configs->TrainingAreas) {
        const ArenaInfo* info = area->Info();
        if (info == nullptr || info->Type != type) continue;
        if (best == nullptr || area->Queue().size() < best->Queue().size()) best = area;
    }
    return best;
}

namespace {

// Shifts only x, by a random amount between range.x and range.y, so trainees do not all walk
// through one point. A node at x 2 with range (-0.5, 0.5) gives 1.5 to 2.5; a missing node counts
// as the origin.
Engine::Vector3 Spread(const Engine::Node* node, Engine::Vector2 range) {
    Engine::Vector3 p = node != nullptr ? node->Position() : Engine::Vector3{};
    p.x += Engine::Random::Range(range.x, range.y);
    return p;
}

}  // namespace

Engine::Vector3 GameScene::GetMidDoorEntrancePosition() const {
    return Spread(m_Configs ? m_Configs->WayPointMidDoorEntrance : nullptr, m_Configs ? m_Configs->WayPointMidDoorRange : Engine::Vector2{});
}

Engine::Vector3 GameScene::GetMidDoorExitPosition() const {
    return Spread(m_Configs ? m_Configs->WayPointMidDoorExit : nullptr, m_Configs ? m_Configs->WayPointMidDoorRange : Engine::Vector2{});
}

void GameScene::ScanObstacles(float nodeSize) const {
    if (m_Configs == nullptr) return;
    auto& paths = GameEntry::Engine().Paths();
    // The new grid replaces the old one before the scan, since the obstacles are marked on the
    // graph that is current.
    paths.SetGraph(SchoolGrid::Create(m_Configs->Boundary, nodeSize));
    std::vector<Engine::PathObstacle> obstacles;
    for (const Engine::Node* node : m_Configs->Obstacles) {
        // Inactive obstacles block nothing. Activity is read only at this moment, so a node
        // switched on or off later changes the paths only after another scan. Each active node
        // must carry a BoxCollider2D.
        if (!node->ActiveInHierarchy()) continue;
        const Engine::Rect r = node->GetComponent<Engine::BoxCollider2D>()->Bounds();
        obstacles.push_back({.shape = Engine::PathObstacle::Shape::Box, .centre = r.Center(), .size = {r.width, r.height}});
    }
    paths.Graph().Scan(obstacles);
}

}  // namespace Korvath
