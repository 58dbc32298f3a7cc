/*
 * Runs the desks of one reception counter: where trainers and trainees stand, and which desks take
 * a queue. Read and OnInit set up the nodes and waiting bounds, Show adds the desks, and
 * ShowTrainer requests trainers that SetTrainer records later. m_Trainers and m_Queues move
 * together, since a desk is open while it has a trainer. Desk and queue positions derive from the
 * counter's width, the desk's slot and the queue gaps.
 */
#include "game/school/RegisteredArea.h"

#include "game/entities/AgentKinds.h"
#include "game/school/QueueMember.h"
#include "game/data/DRRole.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/GameEntry.h"
#include "game/data/SchoolParameters.h"
#include "game/session/UpgradeFormData.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Korvath {

void RegisteredArea::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    ReadQueueFields(fields, context);
    for (const char* key : {"ExitPosition", "WaitPosition", "Counter"}) {
        if (!fields.contains(key)) context.Error(key, "missing node reference");
    }
    context.ResolveNode(fields, "ExitPosition", [this](Engine::Node& node) { m_ExitPosition = &node; });
    context.ResolveNode(fields, "WaitPosition", [this](Engine::Node& node) { m_WaitPosition = &node; });
    context.ResolveNode(fields, "Counter", [this](Engine::Node& node) { m_Counter = &node; });
    (void)ReadVector2Field(fields, "WaitBoundsOffset", m_WaitBoundsOffset, context);
    (void)ReadVector2Field(fields, "WaitBoundsSize", m_WaitBoundsSize, context);
    (void)ReadVector2Field(fields, "TrainerSize", m_TrainerSize, context);
    // Optional: without the field the default height from the header stays.
    if (const auto it = fields.find("TrainerY"); it != fields.end()) {
        if (it->is_number()) m_TrainerY = it->get<float>();
        else context.Error("TrainerY", "expected a number");
    }
}

void RegisteredArea::OnInit() {
    QueueArea::OnInit();
    m_Queues.SetOnChange([this](int place) { WakeSleepers(place); });
    // The bounds are worked out once, here, and do not follow a node that moves afterwards.
    Engine::Vector3 centre = m_WaitPosition != nullptr ? m_WaitPosition->Position() : GetNode().Position();
    centre.x += m_WaitBoundsOffset.x;
    centre.y += m_WaitBoundsOffset.y;
    m_WaitBounds = Bounds::FromCenterSize(centre, {m_WaitBoundsSize.x, m_WaitBoundsSize.y, 0});
    m_EnqueueWaitDuration = SchoolParameters::Float("WaitTime", 0);
}

std::vector<int> RegisteredArea::Show(int areaIndex, const SchoolInfo& school) {
    // Must be set before the loop, because AddDesk checks each desk against it.
    m_Index = areaIndex;
    std::vector<int> desks;
    const auto& receptions = school.Receptions;
    const int count = receptions ? static_cast<int>(receptions->size()) : 0;
    // The slot picks a list entry, and that entry's Index is the desk number. With six receptions,
    // area 1 reads entries 4 and 5 and stops at 6.
    for (int slot = 0; slot < DesksPerArea && areaIndex * DesksPerArea + slot < count; ++slot) {
        const int desk = (*receptions)[areaIndex * DesksPerArea + slot].Index;
        if (AddDesk(desk)) desks.push_back(desk);
    }
    return desks;
}

bool RegisteredArea::AddDesk(int desk) {
    // Integer division gives the owning area: desk 6 / 4 = 1. A desk already present is refused
    // too, so its queue is not added twice.
    if (desk / DesksPerArea != m_Index || m_Queues.HasPlace(desk)) return false;
    m_Queues.AddPlace(desk);
    // Without its trainer a desk takes nobody.
    m_Queues.SetOpen(desk, m_Trainers.contains(desk));
    return true;
}

void RegisteredArea::Hide() {
    ResetCount();
    m_Trainers.clear();
    m_Queues.Clear();
}

void RegisteredArea::ShowTrainer(int parentId, int desk) const {
    const auto* roles = GameEntry::DataTable().GetDataTable<DRRole>();
    const DRRole* role = roles ? roles->GetDataRow([](const DRRole& r) { return r.Type() == RoleType::Reception; }) : nullptr;
    if (role == nullptr) {
        // Nothing is requested here, so SetTrainer is not reached for this desk and it does not
        // open.
        Engine::Log::Error("Role table has no reception row: desk {0} stays closed.", desk);
        return;
    }
    auto data = std::make_shared<TrainerData>(EntityExtension::GenerateSerialId(), parentId, Name(), desk, role);
    data->Position = TrainerLocalPosition(desk % DesksPerArea);
    // The negative x scale mirrors the trainer horizontally.
    data->Scale = {-1, 1, 1};
    ShowAgent(GameEntry::Entity(), AgentKinds::ReceptionTrainer, std::move(data), role);
}

void RegisteredArea::SetTrainer(int desk, int trainerEntityId) {
    // Half-open range: area 1 accepts desks 4 to 7.
    if (desk < m_Index * DesksPerArea || desk >= (m_Index + 1) * DesksPerArea) return;
    // Recorded even when the desk has not been added yet; AddDesk then finds the entry and opens
    // the desk at once.
    m_Trainers[desk] = trainerEntityId;
    m_Queues.SetOpen(desk, true);
}

void RegisteredArea::RemoveTrainer(int desk) {
    m_Trainers.erase(desk);
    m_Queues.SetOpen(desk, false);
}

void RegisteredArea::RemoveTrainerEntity(int trainerEntityId) {
    const auto it = std::find_if(m_Trainers.begin(), m_Trainers.end(), [trainerEntityId](const auto& entry) { return entry.second == trainerEntityId; });
    // The desk number is passed by value, so it stays valid while RemoveTrainer erases the entry
    // it came from.
    if (it != m_Trainers.end()) RemoveTrainer(it->first);
}

float RegisteredArea::CounterWidth() const {
    const auto* collider = m_Counter != nullptr ? m_Counter->GetComponent<Engine::BoxCollider2D>() : nullptr;
    // The collider's size is unscaled, so the node's scale is applied; abs keeps the width
    // positive on a mirrored counter. Without a collider the width is 0 and the four slots share
    // one x.
    return collider != nullptr ? collider->Size().x * std::abs(m_Counter->LossyScale().x) : 0.0f;
}

Engine::Vector3 RegisteredArea::TrainerLocalPosition(int slot) const {
    const float width = CounterWidth();
    // Slots run from right to left, a quarter of the counter apart. With width 8 and trainer width
    // 1.1, slot 0 is at 4 - 2 + 0.55 = 2.55 and slot 3 at 4 - 8 + 0.55 = -3.45.
    return {width / 2 - width / 4 * static_cast<float>(slot + 1) + m_TrainerSize.x / 2, m_TrainerY, 0};
}

Engine::Vector3 RegisteredArea::DeskPosition(int desk) const {
    const Engine::Vector3 local = TrainerLocalPosition(desk % DesksPerArea);
    const Engine::Vector2 world = GetNode().LocalToWorld(Engine::Vector2{local.x, local.y});
    // The conversion is two-dimensional, so z is taken from the area's node.
    return {world.x, world.y, GetNode().Position().z};
}

Engine::Vector3 RegisteredArea::GetQueueStartPosition(int desk) const {
    const Engine::Vector3 trainer = DeskPosition(desk);
    const float counterY = m_Counter != nullptr ? m_Counter->Position().y : GetNode().Position().y;
    return {trainer.x, counterY - 0.5f, trainer.z};
}

Engine::Vector3 RegisteredArea::GetQueueEndPosition(int desk) const {
    Engine::Vector3 end = GetQueueStartPosition(desk);
    // Ends 0.6 beyond the last place. With gaps of 1, a first gap of 0.5 and length 5, the last
    // trainee stands 4.5 below the start and the end is 5.1 below. The formula must follow
    // UpdateTraineePosition.
    end.y -= m_FirstGapInQueue + m_GapInQueue * static_cast<float>(m_MaxQueueLength - 1) + 0.6f;
    return end;
}

Engine::Vector3 RegisteredArea::GetDequeuePositions(int desk) const {
    const Engine::Vector3 trainer = DeskPosition(desk);
    const float counterY = m_Counter != nullptr ? m_Counter->Position().y : GetNode().Position().y;
    // Half a unit below the head of the queue, in the same column.
    return {trainer.x, counterY - 1, trainer.z};
}

Engine::Vector3 RegisteredArea::GetExitPosition() const {
    return m_ExitPosition != nullptr ? m_ExitPosition->Position() : GetEntrancePosition();
}

int RegisteredArea::GetMaxTraineeCount() const {
    const int staffed = m_Queues.OpenCount();
    // With no desk open the area still counts one queue's worth: at length 5, three open desks
    // give 15 and none gives 5.
    return staffed > 0 ? m_MaxQueueLength * staffed : m_MaxQueueLength;
}

int RegisteredArea::Reserve(const QueueMember& trainee) { return m_Queues.Reserve(trainee.QueueIndex(), m_MaxQueueLength); }

bool RegisteredArea::Enqueue(QueueMember& trainee) {
    const auto order = m_Queues.Enqueue(trainee.QueueMemberId(), trainee.QueueIndex());
    // Tests whether an order was given, not its value: 0 is the front place and a success. On
    // refusal the trainee is left unchanged.
    if (!order) return false;
    trainee.SetQueueOrder(*order);
    UpdateTraineePosition(trainee, *order);
    return true;
}

bool RegisteredArea::Dequeue(QueueMember& trainee) { return m_Queues.Dequeue(trainee.QueueMemberId(), trainee.QueueIndex()); }

int RegisteredArea::GetQueueOrder(const QueueMember& trainee) const {
    return m_Queues.GetQueueOrder(trainee.QueueMemberId(), trainee.QueueIndex());
}

void RegisteredArea::UpdateTraineePosition(QueueMember& trainee, int order) {
    Engine::Vector3 target = GetQueueStartPosition(trainee.QueueIndex());
    // The first gap is added once, between the front trainee and the rest. With gaps of 1 and a
    // first gap of 0.5, order 1 stands 1.5 below the start and order 2 stands 2.5 below.
    if (order > 0) target.y -= m_GapInQueue * static_cast<float>(order) + m_FirstGapInQueue;
    trainee.WalkToQueuePlace(target);
}

void RegisteredArea::OnClick() {
    BaseArea::OnClick();
    OpenForm(UIFormId::ReceptionUpgradeForm, UpgradeFormData(-1, UpgradeType::Reception));
}

}  // namespace Korvath
