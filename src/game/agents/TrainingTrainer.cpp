/*
 * Runs the pacing cycle from OnUpdate, where m_Moving chooses between counting idle time and
 * walking along m_Targets. StartMove fills the targets, and the last arrival starts the teaching
 * routine, which plays while idle time is counted again.
 */
#include "game/agents/TrainingTrainer.h"

#include "game/entities/AgentKinds.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/util/Utilities.h"

#include <cmath>

namespace Korvath {

void TrainingTrainer::OnShow(const std::any& userData) {
    Trainer::OnShow(userData);
    SetName(Utilities::Text::Format("Training Trainer [{0}]", Id()));
}

void TrainingTrainer::OnHide(bool isShutdown, const std::any& userData) {
    // The base call stops a teaching routine that is still waiting. The resets after it make the
    // next show begin with a full idle phase.
    Trainer::OnHide(isShutdown, userData);
    m_Moving = false;
    m_Targets.reset();
    m_TargetIndex = -1;
    m_MoveTimer = 0;
}

void TrainingTrainer::StartMove() {
    const Engine::Vector3 p = CachedNode().LocalPosition();
    // The second target is the starting point, so the trainer does not drift: from x = 2 it walks
    // to 3.6 and back to 2.
    m_Targets = std::vector<Engine::Vector3>{{p.x + m_RangeWidth, p.y, 0}, p};
    m_TargetIndex = 0;
    m_Moving = true;
    SetBool("Move", true);
}

void TrainingTrainer::OnUpdate(float elapsed, float realElapsed) {
    Trainer::OnUpdate(elapsed, realElapsed);
    if (!m_Moving) {
        // The timer is tested before it grows: with frames of 0.5 s, ten updates bring it to 5 and
        // the eleventh starts the walk.
        if (m_MoveTimer >= m_MoveInterval) {
            m_MoveTimer = 0;
            StartMove();
        } else {
            m_MoveTimer += elapsed;
        }
        return;
    }
    if (!m_Targets || m_TargetIndex < 0 || m_TargetIndex >= static_cast<int>(m_Targets->size())) return;
    Engine::Node& node = CachedNode();
    Engine::Vector3 position = node.LocalPosition();
    Engine::Vector3 target = (*m_Targets)[m_TargetIndex];
    // Arrival ignores z. Snapping to the target keeps the small remainder from carrying into the
    // next leg.
    if (Engine::Vector2::Distance({position.x, position.y}, {target.x, target.y}) <= 0.01f) {
        node.SetLocalPosition(target);
        position = target;
        if (++m_TargetIndex >= static_cast<int>(m_Targets->size())) {
            m_Moving = false;
            SetBool("Move", false);
            Routines().StartRoutine(PlayAnimationTeachCor());
            return;
        }
        target = (*m_Targets)[m_TargetIndex];
    }
    const Engine::Vector3 offset = target - position;
    const float distance = offset.Magnitude();
    const float step = m_Speed * elapsed;
    // A step that would reach or pass the target lands on it, which also avoids dividing by a
    // distance of 0. With 1.6 left and a step of 0.1, the offset is scaled by 0.0625.
    node.SetLocalPosition(distance <= step ? target : position + offset * (step / distance));
    Engine::Vector3 scale = node.LocalScale();
    // The art faces left unmirrored: walking right mirrors it.
    scale.x = offset.x > 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
    node.SetLocalScale(scale);
}

Engine::Routine TrainingTrainer::PlayAnimationTeachCor() {
    co_await Engine::WaitForSeconds{0.1f};
    SetBool("Work", true);
    SetFloat("Type", 0);
    // A named wait: a non-trivial temporary inside a co_await is freed twice by g++ 12.
    auto work = WaitForAnimationCompleted("Work");
    co_await std::move(work);
    SetBool("Work", false);
}

void ShowTrainingTrainer(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data) {
    // Read before the call, because std::move(data) in the argument list could empty data first.
    const DRRole* role = data ? data->Role : nullptr;
    ShowAgent(entities, AgentKinds::TrainingTrainer, std::move(data), role);
}

}  // namespace Korvath
