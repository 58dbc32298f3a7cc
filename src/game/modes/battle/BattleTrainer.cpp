/*
 * Walks the trainer leg by leg along a stored list of local positions. MoveTo copies the list and
 * starts the walk; OnUpdate then moves the node once per frame until the index passes the last
 * target, which clears the moving flag and the "Move" animation bool together.
 */
#include "game/modes/battle/BattleTrainer.h"

#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"

#include <algorithm>
#include <cmath>

namespace Korvath {

void BattleTrainer::ShowBattleTrainer(std::shared_ptr<TrainerData> data) {
    EntityExtension::ShowRoleEntity<BattleTrainer>(GameEntry::Entity(), std::string(Constant::Configs::BackgroundGroup), 0,
                                                   std::move(data));
}

void BattleTrainer::MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    m_Speed = speed;
    m_TargetIndex = targetIndex;
    m_Targets.assign(targets.begin(), targets.end());
    m_Moving = true;
    SetBool("Move", true);
}

void BattleTrainer::OnUpdate(float elapsed, float realElapsed) {
    Trainer::OnUpdate(elapsed, realElapsed);
    if (!m_Moving || m_TargetIndex < 0 || m_TargetIndex >= static_cast<int>(m_Targets.size())) return;
    Engine::Node& node = CachedNode();
    Engine::Vector3 position = node.LocalPosition();
    const Engine::Vector3 target = m_Targets[static_cast<std::size_t>(m_TargetIndex)];
    const Engine::Vector2 offset{target.x - position.x, target.y - position.y};
    const float distance = offset.Magnitude();
    if (distance <= ArrivalDistance) {
        // Only x and y are walked; z is taken from the target here. The next leg starts on the
        // following frame.
        node.SetLocalPosition(target);
        if (++m_TargetIndex == static_cast<int>(m_Targets.size())) {
            m_Moving = false;
            SetBool("Move", false);
        }
        return;
    }
    // Capping at the distance prevents overshoot: at speed 4 and 0.05 s the step is 0.2, but with
    // 0.15 left it is 0.15. The arrival check above keeps the divisor non-zero.
    const float step = std::min(m_Speed * elapsed, distance);
    position.x += offset.x / distance * step;
    position.y += offset.y / distance * step;
    node.SetLocalPosition(position);
    // Faced by the leg walked, so the step that lands on the target keeps the facing.
    Engine::Vector3 scale = node.LocalScale();
    // Taking the absolute value first stops the sign from flipping every frame.
    scale.x = offset.x > 0 ? -std::abs(scale.x) : std::abs(scale.x);
    node.SetLocalScale(scale);
}

void BattleTrainer::OnHide(bool isShutdown, const std::any& userData) {
    Trainer::OnHide(isShutdown, userData);
    m_Targets.clear();
    m_TargetIndex = 0;
    m_Moving = false;
}

}  // namespace Korvath
