/*
 * Runs the school while trainees come in. OnEnter works out the spawn interval and asks for the
 * scene; once the scene's show is reported, OnUpdate sends in a trainee per interval. A trainee
 * joins m_Trainees when its own show succeeds and leaves through RemoveTrainee or OnLeave. Recruit
 * upgrades and boost changes recompute the interval. GetExpectedArena draws whether a trainee
 * wants an arena at all, and GetAvailableArena picks the type, spreading trainees by a record of
 * recent choices.
 */
#include "game/school/BusinessMode.h"

#include "game/camera/BICamera.h"
#include "game/data/SchoolParameters.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/entities/AgentKinds.h"
#include "game/entities/EntityExtension.h"
#include "game/session/IGameController.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/BoostChangedEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/entry/Constant.h"
#include "game/school/GameScene.h"
#include "game/session/SoundExtension.h"
#include "game/save/IncomeEstimate.h"
#include "game/school/TrainingArea.h"

#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Korvath {

void BusinessMode::OnEnter(const std::any& /*userData*/) {
    // Back from a mini-game, the school's own theme (already playing on a first entry: it goes on).
    SoundExtension::PlayMusic(Constant::Music::MainMusic);
    // Both subscriptions capture this and are reset in OnLeave, so no event reaches the mode after
    // it has been left.
    m_Upgrade = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) {
        if (e.UpgradeType == UpgradeType::Recruit) UpdateSpawnInterval();
    });
    m_Boost = GameEntry::Event().Subscribe<BoostChangedEventArgs>([this] { UpdateSpawnInterval(); });
    if (BICamera* camera = GameEntry::MoveCamera()) camera->SetDisableGesture(false);
    InitParams();
    UpdateSpawnInterval();
    auto data = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), 1);
    GameScene::ShowGameScene(std::move(data));
}

void BusinessMode::OnLeave(bool /*isShutdown*/) {
    m_Upgrade.Reset();
    m_Boost.Reset();
    m_GameScene.Reset();
    m_Trainees.clear();
}

GameScene* BusinessMode::GameScene() const { return m_GameScene.Get(); }

void BusinessMode::InitParams() {
    // The first number is the chance of wanting an arena when one is placed, the second what each
    // further arena adds; GetExpectedArena combines them.
    const auto [base, add] = SchoolParameters::Numbers<2>("BaseFulfill", {m_BaseFulfill, m_AddFulfill});
    m_BaseFulfill = static_cast<float>(base);
    m_AddFulfill = static_cast<float>(add);
}

void BusinessMode::UpdateSpawnInterval() {
    const SchoolInfo& school = GameScene::School();
    // A school without recruit data counts as level 1.
    const int level = school.Recruit ? school.Recruit->Level : 1;
    const auto* table = GameEntry::DataTable().GetDataTable<DRRecruit>();
    const DRRecruit* row = table ? table->GetDataRow([level](const DRRecruit& r) { return r.Level() == level; }) : nullptr;
    // The table refuses a Para of 0 at load, so the division is safe.
    if (row == nullptr) {
        Engine::Log::Error("Recruit table has no row of level {0}: the spawn interval stays {1} s.", level, m_SpawnInterval);
        return;
    }
    // A MoreRecruit boost sends them in more often while it runs.
    const IGameController* session = IGameController::Instance();
    const double boost = session != nullptr ? session->Boosts().Factor(BoostKind::MoreRecruit) : 1;
    // Para is trainees per minute: a Para of 12 with a boost factor of 2 gives 60 / 24 = 2.5
    // seconds between them.
    m_SpawnInterval = static_cast<float>(60 / (row->Para() * boost));
}

namespace {

// Trainees are the entities shown with a trainee's record; their class lives in
// a room above this one.
bool IsTraineeRecord(const std::any& userData) {
    // The cast needs the exact type held in the any, a shared_ptr to EntityData. Only then can the
    // dynamic cast tell a trainee's record from others; any other content gives false.
    const auto* record = std::any_cast<std::shared_ptr<EntityData>>(&userData);
    return record != nullptr && std::dynamic_pointer_cast<const TraineeData>(*record) != nullptr;
}

}  // namespace

void BusinessMode::OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) {
    // Written as "class GameScene" because the member function GameScene() hides the type's name
    // inside this class.
    if (dynamic_cast<class GameScene*>(shown.Logic) != nullptr) {
        m_GameScene.Set(shown.EntityId);
        if (IGameController* session = IGameController::Instance()) session->FireProgressEvent();
        // The timer starts full, so the first trainee comes at the next update instead of after a
        // whole interval.
        m_SpawnTimer = m_SpawnInterval;
    } else if (IsTraineeRecord(shown.UserData)) {
        m_Trainees.push_back(shown.EntityId);
    }
}

void BusinessMode::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    m_Clock += elapseSeconds;
    // The update that fills the timer only adds to it; the next one spawns. With an interval of
    // 2.5 and steps of 0.5, five updates fill it and the sixth sends a trainee. Time beyond the
    // interval is dropped, so an update sends one trainee at most.
    if (m_SpawnTimer < m_SpawnInterval) {
        m_SpawnTimer += elapseSeconds;
        return;
    }
    m_SpawnTimer = 0;
    ShowTrainee();
}

void BusinessMode::ShowTrainee() {
    const class GameScene* scene = GameScene();
    // The scene loads after OnEnter, so a spawn that falls due before it is there is skipped.
    if (scene == nullptr || scene->Configs() == nullptr) return;
    const int id = EntityExtension::GenerateSerialId();
    const bool right = Engine::Random::Range(0, 100) % 2 == 1;
    const GameSceneConfigs& configs = *scene->Configs();
    const Engine::Node* spawn = right ? configs.SpawnPositionRight : configs.SpawnPositionLeft;
    Engine::Vector3 position = spawn->Position();
    // Up to one unit up or down, so that trainees don't all start at the same height.
    position.y += Engine::Random::Range(-1.0f, 1.0f);
    const auto* roles = GameEntry::DataTable().GetDataTable<DRRole>();
    const auto trainees = roles ? roles->GetDataRows([](const DRRole& r) { return r.Type() == RoleType::Trainee; })
                                : std::vector<const DRRole*>{};
    if (trainees.empty()) {
        Engine::Log::Error("Role table has no trainee row: nobody comes to the school.");
        return;
    }
    // The remainder turns the draw into an index: with 3 rows, a draw of 7 picks index 1. The list
    // must not be empty here, or this would divide by zero.
    const DRRole* role = trainees[static_cast<std::size_t>(Engine::Random::Range(0, 10000)) % trainees.size()];
    auto data = std::make_shared<TraineeData>(id, role, right ? Direction::Right : Direction::Left);
    data->Position = position;
    data->UseNativeScale = true;
    // The id is not added to m_Trainees here but in OnShowEntitySuccess, so a trainee whose show
    // fails is never listed.
    ShowAgent(GameEntry::Entity(), AgentKinds::Trainee, std::move(data), role);
}

// False for an id that is not listed, so a second removal of the same trainee does no harm.
bool BusinessMode::RemoveTrainee(int traineeEntityId) {
    const auto it = std::find(m_Trainees.begin(), m_Trainees.end(), traineeEntityId);
    if (it == m_Trainees.end()) return false;
    m_Trainees.erase(it);
    return true;
}

// Keeps the arenas whose slot exists in the shown scene; without a scene there are no places and
// the result is empty. The pointers lead into clubInfo's own list, so use them before that list
// changes.
std::vector<const ArenaInfo*> BusinessMode::PlacedArenas(const SchoolInfo& clubInfo) const {
    std::vector<const ArenaInfo*> placed;
    const class GameScene* scene = GameScene();
    const int places = scene != nullptr && scene->Configs() != nullptr ? static_cast<int>(scene->Configs()->TrainingAreas.size()) : 0;
    if (!clubInfo.Arenas) return placed;
    for (const ArenaInfo& arena : *clubInfo.Arenas) {
        if (arena.Index >= 0 && arena.Index < places) placed.push_back(&arena);
    }
    return placed;
}

int BusinessMode::GetExpectedArena() const {
    const int r = Engine::Random::Range(0, 10000);
    const SchoolInfo& school = GameScene::School();
    const auto n = static_cast<float>(PlacedArenas(school).size());
    // With a base of 0.5, 0.1 added per arena and 3 arenas, the chance is 0.7, so draws below 7000
    // want an arena. The check on n keeps a school without arenas from sending anyone to one.
    if (n >= 1 && (m_BaseFulfill + m_AddFulfill * (n - 1)) * 10000 > static_cast<float>(r)) {
        return static_cast<int>(GetAvailableArena(school));
    }
    return static_cast<int>(ArenaType::None);
}

// Each call that finds an arena counts as one trainee sent, although the method is const, so call
// it once per trainee and not to peek.
ArenaType BusinessMode::GetAvailableArena(const SchoolInfo& clubInfo) const {
    const auto arenas = PlacedArenas(clubInfo);
    if (arenas.empty()) return ArenaType::None;
    while (!m_Sent.empty() && m_Sent.front().first < m_Clock - SentWindowSeconds) m_Sent.pop_front();
    IncomeEstimate::ByPayKey key = IncomeEstimate::KeyOf(arenas);
    // The flows are worked out again only when the key of the placed arenas has changed; otherwise
    // the kept ones serve.
    if (!m_Flows || m_Flows->key != key) m_Flows = KeptFlows{std::move(key), IncomeEstimate::ByPay(arenas)};
    const std::vector<IncomeEstimate::ArenaFlow>& flows = m_Flows->flows;
    // An arena whose rows are missing still takes trainees, after the others.
    ArenaType chosen = flows.empty() ? arenas.front()->Type : flows.front().type;
    for (const IncomeEstimate::ArenaFlow& flow : flows) {
        const auto sent = std::count_if(m_Sent.begin(), m_Sent.end(), [&](const auto& s) { return s.second == flow.type; });
        // Takes the first type in the list with room left in the window. With a capacity of 0.1
        // per second, a window of 60 and a share of 0.5, the limit is 3: the type is chosen at 2
        // sent and passed over at 3. If all are full, the first in the list stays chosen.
        if (static_cast<double>(sent) < flow.capacity * SentWindowSeconds * FillShare) {
            chosen = flow.type;
            break;
        }
    }
    // Recorded at the moment of choice, before the trainee arrives, so that trainees choosing
    // shortly after one another already see it.
    m_Sent.emplace_back(m_Clock, chosen);
    return chosen;
}

}  // namespace Korvath
