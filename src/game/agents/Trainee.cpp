/*
 * Carries one trainee through its visit: OnShow builds a fresh state machine and starts it walking
 * towards reception, the methods here do the walking, queueing and training of that visit, and
 * OnHide takes it down so the pooled entity can be shown again. m_Area ties the steps together:
 * MoveToArea swaps it, and the queue calls, the arena lookup and the exits go through it. Jumps
 * run as routines on the trainee's own host, and StopTraining books the income. A trainee may
 * sleep through unseen frames, so calls that move it, stop it or change its place wake it first.
 */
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
#include "game/data/SchoolParameters.h"
#include "game/entities/EntityExtension.h"
#include "game/entities/effects/FogEffect.h"
#include "game/entry/Constant.h"
#include "game/entities/effects/PaidCoins.h"
#include "game/session/IGameController.h"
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
    // The role is read first because the move on the next line empties data.
    const DRRole* role = data ? data->Role : nullptr;
    ShowAgent(GameEntry::Entity(), AgentKinds::Trainee, std::move(data), role);
}

BusinessMode* Trainee::Business() {
    const IGameController* session = IGameController::Instance();
    return session != nullptr ? session->Mode<BusinessMode>() : nullptr;
}

GameScene* Trainee::Scene() {
    const BusinessMode* mode = Business();
    return mode != nullptr ? mode->GameScene() : nullptr;
}

// Sets up what lasts as long as the entity, while OnShow sets up what lasts for one showing. The
// animator keeps the handlers added here, so adding them on each show would make one clip event
// fire several times.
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
    const Engine::Vector2 fallback = m_PathFindingSpeedRange;
    const auto [low, high] = SchoolParameters::Numbers<2>("MoveSpeed", {fallback.x, fallback.y});
    // Equal bounds pass and give one fixed speed; a zero, negative or reversed range is refused,
    // and the built-in 1.6 to 2.2 stays in force.
    if (low > 0 && low <= high) {
        m_PathFindingSpeedRange = {static_cast<float>(low), static_cast<float>(high)};
    } else {
        Engine::Log::Error("Para table row 'MoveSpeed', column Value: {0} to {1} is no range of speeds; trainees walk at {2} to {3}.",
                           low, high, fallback.x, fallback.y);
    }
}

void Trainee::OnShow(const std::any& userData) {
    AIEntity::OnShow(userData);
    // Named before the machine is created, because the machine takes this name; the id in it keeps
    // the machines of trainees shown together apart.
    SetName(Utilities::Text::Format("Trainee [{0}]", Id()));
    const auto data = EntityData<TraineeData>();
    if (data != nullptr) CachedNode().SetPosition(data->Position);
    m_Status = data != nullptr ? data->Status : TraineeStatus::Free;
    m_Upgrade = GameEntry::Event().Subscribe<UpgradeEventArgs>([this](const UpgradeEventArgs& e) { OnUpgrade(e); });
    if (data != nullptr && data->Role != nullptr) ChangeImages(*data->Role);
    // Comes after SetPosition, since the drawing order follows the node's height on screen.
    // OnUpdate refreshes it only around walking, so a standing trainee relies on this call.
    UpdateSortingOrder();
    std::vector<std::unique_ptr<Framework::FsmState<Trainee>>> states;
    states.push_back(std::make_unique<TraineeMoveState>());
    states.push_back(std::make_unique<WaitForQueueState>());
    states.push_back(std::make_unique<QueueState>());
    states.push_back(std::make_unique<ReceptionState>());
    states.push_back(std::make_unique<TrainState>());
    m_Fsm = &GameEntry::Fsm().CreateFsm<Trainee>(Name(), *this, std::move(states));
    // Set before Start, so the first state can already read where to go.
    m_Fsm->Variables().SetInt("Destination", static_cast<int>(TraineeDestination::RegisteredArea));
    m_Fsm->Start<TraineeMoveState>();
}

void Trainee::OnHide(bool isShutdown, const std::any& userData) {
    // Waking comes first because it still uses the machine and adds to m_MissedUpdates; the count
    // is cleared after it, so the next showing does not inherit this one's frames.
    WakeUp();
    m_MissedUpdates = 0;
    m_Upgrade.Reset();
    // Routines stop before the machine is destroyed, as LeaveTrainingAreaCor reads m_Fsm when it
    // resumes. The jump's handle is dropped with them, or a later StopTraining would take the jump
    // for one still running.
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

// Also picks the street end in LeaveClub; without data both fall back to the left.
Direction Trainee::SpawnPosition() const {
    const auto data = EntityData<TraineeData>();
    return data != nullptr ? data->SpawnPosition : Direction::Left;
}

void Trainee::MoveToArea(QueueArea* area, float speed, std::span<const Engine::Vector3> targets) {
    // The old area's count drops before the new one's rises, so a move within the same area leaves
    // its count as it was. LeaveClub passes a null area, which only leaves.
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
    // WalkToQueuePlace reuses Speed(), so shuffling up the queue happens at this slowest speed,
    // 1.6 by default, and not at the random one drawn for the walk in.
    SetSpeed(m_PathFindingSpeedRange.x);
    return m_Area->Enqueue(*this);
}

// m_Area is kept on success: the trainee has given up its place but still belongs to the area,
// which TrainingArena needs during the lesson. When the area refuses, index and order stay
// untouched.
bool Trainee::Dequeue() {
    WakeUp();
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
    // A random spot around the centre of the waiting bounds, plus a jitter of up to 0.3 on both
    // axes, keeps waiting trainees from standing on one point.
    const float rx = Engine::Random::Range(-s.x / 4, s.x / 2);
    const float ry = Engine::Random::Range(-s.y / 2, s.y / 2);
    const Engine::Vector3 targets[] = {scene->GetMidDoorEntrancePosition(), area->GetEntrancePosition(),
                                       {c.x + jx + rx, c.y + jy + ry, c.z}};
    MoveToArea(area, targets);
}

void Trainee::MoveToTrainingArea() {
    auto* reception = dynamic_cast<RegisteredArea*>(m_Area);
    // Copied now because Dequeue resets m_QueueIndex to -1, and the way out from the desk is
    // looked up by the old index below.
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
    // The route leads past the desk's own way out and then to the end of the training queue.
    // MoveToArea moves the trainee from one area's count to the other's.
    const Engine::Vector3 targets[] = {reception->GetDequeuePositions(index), area->GetQueueEndPosition(0)};
    MoveToArea(area, targets);
}

void Trainee::LeaveClub() {
    std::vector<Engine::Vector3> route;
    // Without a place the business mode is told to remove the trainee by id. With one, the place
    // is given up through Dequeue, after the desk's way out has been read from the index that
    // Dequeue clears.
    if (m_QueueIndex == -1) {
        if (BusinessMode* business = Business()) (void)business->RemoveTrainee(Id());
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
    // Outside a school scene there may be no points at all; its own position then serves as the
    // single target, so the walk has somewhere to end.
    if (route.empty()) route.push_back(CachedNode().Position());
    MoveToArea(nullptr, route);
}

void Trainee::StartReception(ArenaType arenaType) {
    // Remembered for later: MoveToTrainingArea looks up the area by this kind and
    // PlayTrainingAction picks the action by it.
    m_ExpectedArenaType = arenaType;
    ShowProgressBar();
}

void Trainee::ChangeImages(const DRRole& role) const {
    if (m_RoleConfigs != nullptr) m_RoleConfigs->ChangeImages(role);
}

void Trainee::UpdateSortingOrder() const {
    DepthOrder::Apply(m_SortingGroup, CachedNode());
}

// A dynamic_cast of a null pointer gives null, so a trainee with no area and one in a reception
// area both get null here.
BaseArena* Trainee::TrainingArena() const {
    const auto* area = dynamic_cast<const TrainingArea*>(m_Area);
    return area != nullptr ? area->Arena() : nullptr;
}

// Other arena types than NotFixedArena give null, and the animation event handlers then do
// nothing.
Facility* Trainee::TrainingFacility() const {
    const auto* arena = dynamic_cast<const NotFixedArena*>(TrainingArena());
    return arena != nullptr ? arena->GetFaility(*this) : nullptr;
}

void Trainee::StartTraining() {
    m_Status = TraineeStatus::Training;
    BaseArena* arena = TrainingArena();
    const Facility* facility = arena != nullptr ? arena->StartTraining(*this) : nullptr;
    // The routine gets the facility's id, 0 when none was lent, and looks it up again after its
    // waits. Dequeue follows, so those behind can move up while this trainee jumps.
    m_StartTrainingCor = m_Routines->StartRoutine(StartTrainingCor(facility != nullptr ? facility->Id() : 0));
    (void)Dequeue();
}

// The landing function is taken by value because it has to live in the routine's frame across the
// waits. It is called only once "Up" has played out, so the spot is the one valid at that moment.
Engine::Routine Trainee::JumpCor(std::function<std::optional<Engine::Vector3>()> landing) {
    SetBool("Up", true);
    auto up = WaitForAnimationCompleted("Up");
    co_await std::move(up);
    if (const auto spot = landing()) CachedNode().SetPosition(*spot);
    // The jump moves the node without walking, so OnUpdate would not refresh the order.
    UpdateSortingOrder();
    SetBool("Down", true);
    auto down = WaitForAnimationCompleted("Down");
    co_await std::move(down);
    SetBool("Up", false);
    SetBool("Down", false);
}

Engine::Routine Trainee::StartTrainingCor(int facilityId) {
    // By id: the facility is an entity of its own and could be gone after a wait.
    const auto facility = [facilityId] { return EntityRef<Facility>(facilityId).Get(); };
    // Capturing facility by reference works because it lives in this routine's frame, which stays
    // suspended while the jump runs.
    auto jump = JumpCor([this, &facility]() -> std::optional<Engine::Vector3> {
        LookAt(+1);
        const Facility* onto = facility();
        return onto != nullptr ? std::optional{onto->TrainingPosition()} : std::nullopt;
    });
    co_await std::move(jump);
    ShowProgressBar();
    if (Facility* onto = facility()) onto->StartAction();
    PlayTrainingAction();
    // An empty handle tells StopTraining that the jump is over and there is nothing to cut short.
    m_StartTrainingCor.reset();
}

// Runs at the end of the jump and again from OnUpgrade in the middle of a lesson, where the new
// Level is what changes. Without arena info the level is 0.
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
        // The stopped jump never reaches its own last lines, which would have cleared these two.
        SetBool("Up", false);
        SetBool("Down", false);
    }
    HideProgressBar();
    const BaseArena* arena = TrainingArena();
    // The arena is found through m_Area, so the income must be read before the trainee leaves for
    // another area. With no income entry the amount is 0, yet the lesson still counts.
    const IncomeUpgradeInfo* income = arena != nullptr ? arena->ArenaTeachIncome() : nullptr;
    const double amount = income != nullptr ? income->Para() : 0.0;
    if (IGameController* session = IGameController::Instance()) {
        session->AddCoin(amount, false);
        session->CountLesson();
    }
    Engine::Vector3 position = CachedNode().Position();
    position.y += 1;
    ShowPaidCoins(position, amount);
    m_Routines->StartRoutine(LeaveTrainingAreaCor());
}

Engine::Routine Trainee::LeaveTrainingAreaCor() {
    m_Status = TraineeStatus::Moving;
    const Engine::Animator* animator = CachedAnimation();
    // The jump off waits for the "Wait" state, so the training clip can finish after its bools
    // were cleared. Without an animator the wait ends at once.
    auto waiting = Engine::WaitUntil([animator] { return animator == nullptr || animator->IsName("Wait"); });
    co_await std::move(waiting);
    auto jump = JumpCor([this]() -> std::optional<Engine::Vector3> {
        return m_Area != nullptr ? std::optional{m_Area->GetExitPosition()} : std::nullopt;
    });
    co_await std::move(jump);
    // The arena hears of the end only after the trainee has landed at the exit, so it is not told
    // while the trainee is still on the facility.
    if (BaseArena* arena = TrainingArena()) arena->StopTraining(*this);
    // The current state is checked again because frames have passed since the routine began; a
    // machine in another state is left alone.
    if (auto* state = m_Fsm != nullptr ? dynamic_cast<TrainState*>(m_Fsm->CurrentState()) : nullptr) state->LeaveSchool(*m_Fsm);
}

void Trainee::OnUpgrade(const UpgradeEventArgs& args) {
    if (args.UpgradeType != UpgradeType::Arena || args.Attribute != ArenaAttribute::TeachingIncome) return;
    // A trainee still jumping on or already leaving must not start the action, so the state has to
    // report that training is running.
    const auto* state = m_Fsm != nullptr ? dynamic_cast<const TrainState*>(m_Fsm->CurrentState()) : nullptr;
    if (state != nullptr && state->Training()) PlayTrainingAction();
}

void Trainee::AnimationEventDart() const {
    // The cast gives null both for no facility and for one of another kind, so a stray clip event
    // has no effect.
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
    // The id is stored before the bar is requested, so UpdateProgress, HideProgressBar and
    // OnDetached can tell this bar from other children.
    m_ProgressBar.Set(EntityExtension::GenerateSerialId());
    auto data = std::make_shared<ProgressBarData>(m_ProgressBar.Id(), Id(), 0.0f);
    data->Position = {0, ProgressBarHeight, 0};
    // LookAt copies the scale again on each turn. On a child the scales multiply: -1 on the
    // trainee and -1 on the bar give +1, so a mirrored trainee does not mirror its bar.
    data->Scale = CachedNode().LocalScale();
    ProgressBar::ShowProgressBar(std::move(data));
}

void Trainee::HideProgressBar() {
    if (m_ProgressBar.Empty()) return;
    // A bar that is already gone is not hidden a second time, but the reference is cleared either
    // way.
    if (!m_ProgressBar.Gone()) GameEntry::Entity().HideEntity(m_ProgressBar.Id());
    m_ProgressBar.Reset();
}

void Trainee::UpdateProgress(float progress) const {
    // Only drawn frames show the bar, and every frame of a desk or a lesson sets it.
    if (!GameEntry::App().Loop().Seen()) return;
    if (ProgressBar* bar = m_ProgressBar.Get()) bar->UpdateProgress(progress);
}

void Trainee::OnDetached(Framework::EntityLogic& child, const std::any& userData) {
    AIEntity::OnDetached(child, userData);
    // Only the bar this trainee asked for is its own; any other child is not.
    if (child.Id() == m_ProgressBar.Id()) m_ProgressBar.Reset();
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
    // Parked, it stands where its order was last set from.
    if (WalkParked()) return;
    if (walking || Moving()) UpdateSortingOrder();
}

void Trainee::Sleep(int wakeAt, bool untilQueuesChange) {
    // A second call while asleep changes nothing, so the first wake time stands. Without an area
    // nobody could wake the trainee when the queues change, so it stays awake.
    if (m_Asleep || m_Fsm == nullptr || m_Area == nullptr) return;
    m_Asleep = true;
    GameEntry::Entity().Sleep(Id());
    m_Fsm->Sleep(wakeAt);
    m_Area->AddSleeper(*this, untilQueuesChange);
}

void Trainee::SleepOnTimer(float timer, float duration, float elapsed) {
    // Written this way to refuse NaN as well as zero and negative steps, with which the timer
    // would not advance.
    if (!(elapsed > 0)) return;
    // A timer that far off is slept in parts.
    constexpr int Longest = 1 << 20;
    int wakeAt = 1;
    // Repeats the additions instead of dividing, so rounding matches the real updates. With timer
    // 0, duration 1 and elapsed 0.25, t passes 0, 0.25, 0.5 and 0.75 and wakeAt ends at 5; a timer
    // already at 1 leaves it at 1 and the trainee stays awake.
    for (float t = timer; !(t >= duration) && wakeAt < Longest; t += elapsed) ++wakeAt;
    if (wakeAt > 1) Sleep(wakeAt, false);
}

void Trainee::WakeUp() {
    if (!m_Asleep) return;
    // Cleared before the calls below, so a nested WakeUp returns at once and no frame is counted
    // twice.
    m_Asleep = false;
    const Framework::EntityManager::Slept entity = GameEntry::Entity().Wake(Id());
    const int machine = m_Fsm != nullptr ? m_Fsm->Wake() : 0;
    // Added up rather than replaced: a trainee may sleep and wake several times before its state
    // takes the count.
    m_MissedUpdates += machine;
    // Each frame runs the entity update before the machine's: one more entity
    // update passed over means this frame's owed arrival is still to be forgiven.
    if (entity.updates > machine) OweParkedArrival(entity.lastElapsed);
}

void Trainee::SettleQueueWalk() {
    if (SettleParkedWalk()) UpdateSortingOrder();
}

void Trainee::SetWalking(bool walking) const {
    if (Engine::Animator* animator = CachedAnimation()) {
        animator->SetBool("Move", walking);
        if (walking) animator->SetFloat("Speed", 1.0f);
    }
}

void Trainee::MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    // Waking first settles what the slept frames owe before the new route replaces the old one.
    WakeUp();
    AIEntity::MoveTo(speed, targetIndex, targets);
    m_Status = TraineeStatus::Moving;
    SetWalking(true);
}

void Trainee::MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    WakeUp();
    AIEntity::MoveWithoutPathFinding(speed, targetIndex, targets);
    m_Status = TraineeStatus::Moving;
    SetWalking(true);
}

void Trainee::OnTargetReached() {
    AIEntity::OnTargetReached();
    // Ends the walking animation only; this override does not touch m_Status, whereas StopMove
    // sets it to Wait.
    SetWalking(false);
}

void Trainee::LookAt(int direction) {
    AIEntity::LookAt(direction);
    if (ProgressBar* bar = m_ProgressBar.Get()) bar->CachedNode().SetLocalScale(CachedNode().LocalScale());
}

void Trainee::StopMove() {
    WakeUp();
    AIEntity::StopMove();
    m_Status = TraineeStatus::Wait;
    SetWalking(false);
}

}  // namespace Korvath
