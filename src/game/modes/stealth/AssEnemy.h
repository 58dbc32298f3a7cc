// A guard of the stealth run. It patrols at 1 unit a second between its spawn x
// minus LParam and plus RParam (the "left,right" Patrol text of its section's
// row), standing 2 s to turn at each end, and only while it holds that row: the
// mode's failure clears the row, and a guard without one stands (a turn under
// way still finishes). It faces left (towards the hero) when shown. Told that it
// noticed the hero it shows a question mark (once per turn) or an exclamation
// mark; struck, it falls with soul particles and a sword light and is hidden
// 2 s later. Who sees whom is the mode's business.
#pragma once

#include "framework/entity/EntityManager.h"
#include "game/agents/Trainer.h"
#include "game/data/DRAssassinate.h"
#include "game/modes/stealth/StealthProp.h"

namespace Korvath {

class AssEnemy final : public Trainer {
public:
    static constexpr float PatrolSpeed = 1;
    static constexpr float TurnSeconds = 2;
    static constexpr float DeathSeconds = 2;
    static constexpr float RoleScale = 1.5f;

    [[nodiscard]] bool ToLeft() const { return m_ToLeft; }
    [[nodiscard]] bool DeadFlag() const { return m_DeadFlag; }
    void SetDeadFlag(bool dead) { m_DeadFlag = dead; }
    [[nodiscard]] float TurningFlag() const { return m_TurningFlag; }
    [[nodiscard]] bool Turning() const { return m_TurningFlag > 0.001f; }
    [[nodiscard]] bool PlayingFindAnim() const { return m_PlayingFindAnim; }
    [[nodiscard]] const DRAssassinate* AssData() const { return m_AssData; }
    [[nodiscard]] float LParam() const { return m_LParam; }
    [[nodiscard]] float RParam() const { return m_RParam; }
    [[nodiscard]] float LeftLimit() const { return m_LeftLimit; }
    [[nodiscard]] float RightLimit() const { return m_RightLimit; }
    [[nodiscard]] float X() const { return CachedNode().Position().x; }
    // The marks and indicators now shown (null when absent).
    [[nodiscard]] Engine::Node* WatchObject() const { return m_WatchObject.Get(); }
    [[nodiscard]] Engine::Node* QuestionObject() const { return m_QuestionObject.Get(); }
    [[nodiscard]] Engine::Node* ExclamationMark() const { return m_ExclamationMark.Get(); }

    // The section's row (or none, which stops the patrol); its Patrol text gives
    // the reach to each side. A text that is not two numbers is logged and leaves
    // the reach at zero.
    void SetAssData(const DRAssassinate* data);
    // true: the hero hides in sight (a question mark, once per turn); false: he is seen.
    void FindHero(bool heroInMask);
    void Turn();
    // The death; the mode has set DeadFlag already.
    Engine::Routine DeadCo();
    void StartDeath();
    void HideChildren();

protected:
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    void Patrol(float elapsed);
    void ShowQuestion(Engine::Node& question);

    bool m_ToLeft = true;
    const DRAssassinate* m_AssData = nullptr;
    float m_LParam = 0;
    float m_RParam = 0;
    float m_LeftLimit = 0;
    float m_RightLimit = 0;
    bool m_DeadFlag = false;
    float m_TurningFlag = -1;
    bool m_PlayingFindAnim = false;
    Engine::NodeHandle m_WatchObject;
    Engine::NodeHandle m_QuestionObject;
    Engine::NodeHandle m_ExclamationMark;
    Engine::NodeHandle m_PSoul;
    Engine::NodeHandle m_SwordLight;
    PropOwner m_Props;
    // Marks load separately from the props: a new mark forgets the one still loading.
    PropOwner m_MarkLoads;
};

void ShowAssEnemy(Framework::EntityManager& entities, std::shared_ptr<TrainerData> data);

}  // namespace Korvath
