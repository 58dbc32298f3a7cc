#include "game/agents/Trainee.h"

#include "game/entities/AgentKinds.h"
#include "game/entities/DepthOrder.h"

#include "game/entities/ProgressBar.h"
#include "game/agents/RoleConfigs.h"
#include "game/agents/states/QueueState.h"
#include "game/agents/states/ReceptionState.h"
#include "game/agents/states/TrainState.h"
#include "game/agents/states/TraineeMoveState.h"
#include "game/agents/states/WaitForQueueState.h"
#include "game/data/DRPara.h"
#include "game/data/DataTableExtension.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/effects/FogEffect.h"
#include "game/entry/Constant.h"
#include "game/flow/GameController.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/school/BusinessMode.h"
#include "game/school/DartFacility.h"
#include "game/school/FireballFacility.h"
#include "game/school/NotFixedArena.h"
#include "game/school/GameScene.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"
#include "game/util/Utilities.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cmath>
#include <functional>
#include <vector>

namespace Korvath {

void Trainee::ShowTrainee(std::shared_ptr<TraineeData> data) {
    const DRRole* role = data ? data->Role : nullptr;
    ShowAgent(GameEntry::Entity(), AgentKinds::Trainee, std::move(data), role);
}

GameScene* Trainee::Scene() {
    const GameController* session = GameController::Current();
    const auto* mode = session != nullptr ? dynamic_cast<const BusinessMode*>(session->GameMode()) : nullptr;
    return mode != nullptr ? mode->GameScene() : nullptr;
}

void Trainee::OnInit(const std::any& userData) {
    AIEntity::OnInit(userData);
    m_RoleConfigs = CachedNode().GetComponent<RoleConfigs>();
    m_SortingGroup = CachedNode().GetComponent<Engine::SortingGroup>();
    m_Routines = &CachedNode().AddComponent<Engine::RoutineHost>(GameEntry::Engine().Routines());
    if (Engine::Animator* animator = CachedAnimation()) {
        animator->AddEventHandler("AnimationEventDart", [this](const Engine::AnimationEvent&) { AnimationEventDart(); });
        animator->AddEventHandler("FireHit", [this](const Engine::AnimationEvent&) { FireHit(); });
        animator->AddEventHandler("Fog", [this](const Engine::AnimationEvent&) { Fog(); });
    }
    const auto* table = GameEntry::DataTable().GetDataTable<DRPara>();
    const DRPara* row = table ? table->GetDataRow([](const DRPara& p) { return p.Name() == "MoveSpeed"; }) : nullptr;
    const auto pieces = row ? DataTableExtension::SplitList(row->Value()) : std::vector<std::string>{};
    const auto low = pieces.size() == 2 ? ColumnParse::Float(pieces[0]) : std::nullopt;
    const auto high = pieces.size() == 2 ? ColumnParse::Float(pieces[1]) : std::nullopt;
    if (low && high && *low > 0 && *low <= *high) {
        m_PathFindingSpeedRange = {*low, *high};
    } else {
        Engine::Log::Error("Para 'MoveSpeed' is missing or not two ordered speeds: trainees walk at {0} to {1}.",
                           m_PathFindingSpeedRange.x, m_PathFindingSpeedRange.y);
    }
}

void Trainee::OnShow(const std::any& userData) {
    AIEntity::OnShow(userData);
    SetName(Utilities::Text::Format("Trainee [{0}]", Id()));
    const auto data = EntityData<TraineeData>();
    if (data != nullptr) CachedNode().SetPosition(data->Position);
    m_Status = data != nullptr ? data->Status : TraineeStatus::Free;
    m_Upgrade = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnUpgrade(e); });
    if (data != nullptr && data->Role != nullptr) ChangeImages(*data->Role);
    UpdateSortingOrder();
    std::vector<std::unique_ptr<Framework::FsmState<Trainee>>> states;
    states.push_back(std::make_unique<TraineeMoveState>());
    states.push_back(std::make_unique<WaitForQueueState>());
    states.push_back(std::make_unique<QueueState>());
    states.push_back(std::make_unique<ReceptionState>());
    states.push_back(std::make_unique<TrainState>());
    m_Fsm = &GameEntry::Fsm().CreateFsm<Trainee>(Name(), *this, std::move(states));
    m_Fsm->Variables().SetInt("Destination", static_cast<int>(TraineeDestination::RegisteredArea));
    m_Fsm->Start<TraineeMoveState>();
}

void Trainee::OnHide(bool isShutdown, const std::any& userData) {
    m_Upgrade.Reset();
    m_Routines->StopAll();
    m_StartTrainingCor.reset();
    if (m_RoleConfigs != nullptr) m_RoleConfigs->SetColor(Engine::Color::White());
    if (m_Fsm != nullptr) {
        (void)GameEntry::Fsm().DestroyFsm(*m_Fsm);
        m_Fsm = nullptr;
    }
    AIEntity::OnHide(isShutdown, userData);
    m_Area = nullptr;
    m_QueueIndex = -1;
    m_QueueOrder = -1;
    m_ExpectedArenaType = ArenaType::None;
}

Direction Trainee::SpawnPosition() const {
    const auto data = EntityData<TraineeData>();
    return data != nullptr ? data->SpawnPosition : Direction::Left;
}

void Trainee::MoveToArea(QueueArea* area, float speed, std::span<const Engine::Vector3> targets) {
    if (m_Area != nullptr) m_Area->LeaveArea();
    if (area != nullptr) area->MoveToArea();
    m_Area = area;
    MoveTo(speed, 0, targets);
}

void Trainee::MoveToArea(QueueArea* area, std::span<const Engine::Vector3> targets) {
    MoveToArea(area, Engine::Random::Range(m_PathFindingSpeedRange.x, m_PathFindingSpeedRange.y), targets);
}

bool Trainee::Enqueue() {
    if (m_Area == nullptr) return false;
    SetSpeed(m_PathFindingSpeedRange.x);
    return m_Area->Enqueue(*this);
}

bool Trainee::Dequeue() {
    if (m_Area == nullptr || !m_Area->Dequeue(*this)) return false;
    m_QueueIndex = -1;
    m_QueueOrder = -1;
    return true;
}

void Trainee::MoveToReceptionArea() {
    GameScene* scene = Scene();
    RegisteredArea* area = scene != nullptr ? scene->GetRegisteredArea() : nullptr;
    if (area == nullptr) {
        LeaveClub();
        return;
    }
    const Bounds& wait = area->WaitBounds();
    const Engine::Vector3 c = wait.center;
    const Engine::Vector3 s = wait.Size();
    const float jx = Engine::Random::Range(-0.3f, 0.3f);
    const float jy = Engine::Random::Range(-0.3f, 0.3f);
    const float rx = Engine::Random::Range(-s.x / 4, s.x / 2);
    const float ry = Engine::Random::Range(-s.y / 2, s.y / 2);
    const Engine::Vector3 targets[] = {scene->GetMidDoorEntrancePosition(), area->GetEntrancePosition(),
                                       {c.x + jx + rx, c.y + jy + ry, c.z}};
    MoveToArea(area, targets);
}

void Trainee::MoveToTrainingArea() {
    auto* reception = dynamic_cast<RegisteredArea*>(m_Area);
    const int index = m_QueueIndex;
    GameScene* scene = Scene();
    TrainingArea* area = scene != nullptr ? scene->GetTrainingArea(m_ExpectedArenaType) : nullptr;
    if (reception == nullptr || area == nullptr) {
        // Only arenas standing on a training area are drawn; should that one be
        // gone, the trainee leaves rather than standing at the desk forever.
        LeaveClub();
        return;
    }
    (void)Dequeue();
    const Engine::Vector3 targets[] = {reception->GetDequeuePositions(index), area->GetQueueEndPosition(0)};
    MoveToArea(area, targets);
}

void Trainee::LeaveClub() {
    std::vector<Engine::Vector3> route;
    if (m_QueueIndex == -1) {
        if (GameController* session = GameController::Current()) (void)session->RemoveTrainee(Id());
    } else {
        if (const auto* reception = dynamic_cast<const RegisteredArea*>(m_Area)) {
            route.push_back(reception->GetDequeuePositions(m_QueueIndex));
            route.push_back(reception->GetExitPosition());
        }
        (void)Dequeue();
    }
    if (const GameScene* scene = Scene(); scene != nullptr && scene->Configs() != nullptr) {
        route.push_back(scene->GetMidDoorExitPosition());
        const Engine::Node* end =
            SpawnPosition() == Direction::Left ? scene->Configs()->SpawnPositionLeft : scene->Configs()->SpawnPositionRight;
        route.push_back(end->Position());
    }
    if (route.empty()) route.push_back(CachedNode().Position());
    MoveToArea(nullptr, route);
}

void Trainee::StartReception(ArenaType arenaType) {
    m_ExpectedArenaType = arenaType;
    ShowProgressBar();
}

void Trainee::ChangeImages(const DRRole& role) const {
    if (m_RoleConfigs != nullptr) m_RoleConfigs->ChangeImages(role);
}

void Trainee::UpdateSortingOrder() const {
    DepthOrder::Apply(m_SortingGroup, CachedNode());
}

BaseArena* Trainee::TrainingArena() const {
    const auto* area = dynamic_cast<const TrainingArea*>(m_Area);
    return area != nullptr ? area->Arena() : nullptr;
}

Facility* Trainee::TrainingFacility() const {
    const auto* arena = dynamic_cast<const NotFixedArena*>(TrainingArena());
    return arena != nullptr ? arena->GetFaility(*this) : nullptr;
}

void Trainee::StartTraining() {
    m_Status = TraineeStatus::Training;
    BaseArena* arena = TrainingArena();
    const Facility* facility = arena != nullptr ? arena->StartTraining(*this) : nullptr;
    m_StartTrainingCor = m_Routines->StartRoutine(StartTrainingCor(facility != nullptr ? facility->Id() : 0));
    (void)Dequeue();
}

Engine::Routine Trainee::JumpCor(std::function<std::optional<Engine::Vector3>()> landing) {
    SetBool("Up", true);
    auto up = WaitForAnimationCompleted("Up");
    co_await std::move(up);
    if (const auto spot = landing()) CachedNode().SetPosition(*spot);
    UpdateSortingOrder();
    SetBool("Down", true);
    auto down = WaitForAnimationCompleted("Down");
    co_await std::move(down);
    SetBool("Up", false);
    SetBool("Down", false);
}

Engine::Routine Trainee::StartTrainingCor(int facilityId) {
    // By id: the facility is an entity of its own and could be gone after a wait.
    const auto facility = [facilityId] { return dynamic_cast<Facility*>(GameEntry::Entity().GetEntity(facilityId)); };
    auto jump = JumpCor([this, &facility]() -> std::optional<Engine::Vector3> {
        LookAt(+1);
        const Facility* onto = facility();
        return onto != nullptr ? std::optional{onto->TrainingPosition()} : std::nullopt;
    });
    co_await std::move(jump);
    ShowProgressBar();
    if (Facility* onto = facility()) onto->StartAction();
    PlayTrainingAction();
    m_StartTrainingCor.reset();
}

void Trainee::PlayTrainingAction() const {
    Engine::Animator* animator = CachedAnimation();
    if (animator == nullptr) return;
    // Looked up in the school each time: the variant follows the saved income level.
    const auto* area = dynamic_cast<const TrainingArea*>(m_Area);
    const ArenaInfo* info = area != nullptr ? area->Info() : nullptr;
    animator->SetFloat("Level", info != nullptr ? static_cast<float>(info->AnimationIndex) : 0.0f);
    switch (m_ExpectedArenaType) {
        case ArenaType::Dart: animator->SetBool("TrainDart", true); break;
        case ArenaType::Fireball: animator->SetBool("TrainFireball", true); break;
        case ArenaType::Double: animator->SetBool("TrainDouble", true); break;
        default: break;
    }
}

void Trainee::StopTraining() {
    SetBool("TrainDart", false);
    SetBool("TrainFireball", false);
    SetBool("TrainDouble", false);
    // A teaching time shorter than the jump would stop training before the trainee
    // stands on the facility; the jump is cut short, so the trainee never starts
    // an action nobody stops and is not left on the facility.
    if (m_StartTrainingCor) {
        m_Routines->StopRoutine(*m_StartTrainingCor);
        m_StartTrainingCor.reset();
        SetBool("Up", false);
        SetBool("Down", false);
    }
    HideProgressBar();
    const BaseArena* arena = TrainingArena();
    const IncomeUpgradeInfo* income = arena != nullptr ? arena->ArenaTeachIncome() : nullptr;
    const double amount = income != nullptr ? income->Para() : 0.0;
    if (IGameController* session = IGameController::Instance()) session->AddCoin(amount, false);
    if (GameController* controller = GameController::Current()) controller->CountLesson();
    Engine::Vector3 position = CachedNode().Position();
    position.y += 1;
    GameController::ShowCoinEffect(position);
    GameController::ShowCoinTextEffect(position, amount);
    m_Routines->StartRoutine(LeaveTrainingAreaCor());
}

Engine::Routine Trainee::LeaveTrainingAreaCor() {
    m_Status = TraineeStatus::Moving;
    const Engine::Animator* animator = CachedAnimation();
    auto waiting = Engine::WaitUntil([animator] { return animator == nullptr || animator->IsName("Wait"); });
    co_await std::move(waiting);
    auto jump = JumpCor([this]() -> std::optional<Engine::Vector3> {
        return m_Area != nullptr ? std::optional{m_Area->GetExitPosition()} : std::nullopt;
    });
    co_await std::move(jump);
    if (BaseArena* arena = TrainingArena()) arena->StopTraining(*this);
    if (auto* state = m_Fsm != nullptr ? dynamic_cast<TrainState*>(m_Fsm->CurrentState()) : nullptr) state->LeaveSchool(*m_Fsm);
}

void Trainee::OnUpgrade(const UpgradeEventArgs& args) {
    if (args.UpgradeType != UpgradeType::Arena || args.Attribute != ArenaAttribute::TeachingIncome) return;
    const auto* state = m_Fsm != nullptr ? dynamic_cast<const TrainState*>(m_Fsm->CurrentState()) : nullptr;
    if (state != nullptr && state->Training()) PlayTrainingAction();
}

void Trainee::AnimationEventDart() const {
    if (auto* facility = dynamic_cast<DartFacility*>(TrainingFacility())) facility->PlayAnimationShake();
}

void Trainee::FireHit() const {
    if (auto* facility = dynamic_cast<FireballFacility*>(TrainingFacility())) facility->PlayEffectFire();
}

void Trainee::Fog() const {
    auto data = std::make_shared<ChildEntityData>(EntityExtension::GenerateSerialId(), Constant::Entity::EffectFog, Id());
    data->Position = {0, 0.2f, 0};
    data->Scale = {0.8f, 0.8f, 0.8f};
    EntityExtension::ShowEffectFog(GameEntry::Entity(), std::move(data));
}

void Trainee::ShowProgressBar() {
    m_ProgressBarId = EntityExtension::GenerateSerialId();
    auto data = std::make_shared<ProgressBarData>(m_ProgressBarId, Id(), 0.0f);
    data->Position = {0, ProgressBarHeight, 0};
    data->Scale = CachedNode().LocalScale();
    ProgressBar::ShowProgressBar(std::move(data));
}

void Trainee::HideProgressBar() {
    if (m_ProgressBarId == 0) return;
    if (GameEntry::Entity().HasEntity(m_ProgressBarId) || GameEntry::Entity().IsLoadingEntity(m_ProgressBarId)) {
        GameEntry::Entity().HideEntity(m_ProgressBarId);
    }
    m_ProgressBarId = 0;
}

void Trainee::UpdateProgress(float progress) const {
    if (m_ProgressBar != nullptr) m_ProgressBar->UpdateProgress(progress);
}

void Trainee::OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) {
    AIEntity::OnAttached(child, parentPath, userData);
    if (auto* bar = dynamic_cast<ProgressBar*>(&child)) m_ProgressBar = bar;
}

void Trainee::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    AIEntity::OnDetached(child, userData);
    if (&child == m_ProgressBar) {
        m_ProgressBar = nullptr;
        m_ProgressBarId = 0;
    }
}

void Trainee::SetBool(std::string_view name, bool value) const {
    if (Engine::Animator* animator = CachedAnimation()) animator->SetBool(name, value);
}

void Trainee::OnUpdate(float elapsed, float realElapsed) {
    // Walking is how a trainee's y changes from frame to frame, so the order follows
    // it while it walks, the arriving step included; set after the step, it is
    // right for this frame's draw.
    const bool walking = Moving();
    AIEntity::OnUpdate(elapsed, realElapsed);
    if (walking || Moving()) UpdateSortingOrder();
}

void Trainee::SetWalking(bool walking) const {
    if (Engine::Animator* animator = CachedAnimation()) {
        animator->SetBool("Move", walking);
        if (walking) animator->SetFloat("Speed", 1.0f);
    }
}

void Trainee::MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    AIEntity::MoveTo(speed, targetIndex, targets);
    m_Status = TraineeStatus::Moving;
    SetWalking(true);
}

void Trainee::MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    AIEntity::MoveWithoutPathFinding(speed, targetIndex, targets);
    m_Status = TraineeStatus::Moving;
    SetWalking(true);
}

void Trainee::OnTargetReached() {
    AIEntity::OnTargetReached();
    SetWalking(false);
}

void Trainee::LookAt(int direction) {
    AIEntity::LookAt(direction);
    if (m_ProgressBar != nullptr) m_ProgressBar->CachedNode().SetLocalScale(CachedNode().LocalScale());
}

void Trainee::StopMove() {
    AIEntity::StopMove();
    m_Status = TraineeStatus::Wait;
    SetWalking(false);
}

}  // namespace Korvath
