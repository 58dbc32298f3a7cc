// The battle field and the script of its fight. The trainer walks in, the
// enemies appear, and two rounds follow: in the first the called squad is wiped
// out whatever the player does; in the second the enemies' throw freezes under
// a hand hint, the squad defends, advances, and two presses of the attack
// button finish the enemies before the squad walks back. Every step waits on
// the one before it (walks, animations, effects, screens), in routines that end
// when the scene is hidden.
//
// Fighters are known by entity id and looked up when needed: leaving the mode
// hides them in any order. Hiding the scene also closes the screens it opened,
// so none is left over the school and the next visit can open them again.
#pragma once

#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"
#include "game/modes/battle/BattleSceneConfig.h"
#include "game/session/events/AttackEventArgs.h"

#include "framework/event/EventSubscription.h"

#include "engine/routine/RoutineHost.h"

#include <memory>
#include <optional>
#include <vector>

namespace Korvath {

class BattleRole;
class BattleTrainer;

class BattleScene : public Entity {
public:
    static constexpr float TrainerSpeed = 4;
    static constexpr float FighterScale = 1.5f;
    static constexpr float EffectPause = 0.2f;
    static constexpr float HintDelay = 0.4f;
    static constexpr int TrainerRoleId = 9;
    static constexpr int EnemyRoleId = 3;
    static constexpr int Damage = -100;
    static constexpr int AttacksToWin = 2;
    // Over the head and health bar of a fighter whose rig stands on its feet
    // (world units); the number is drawn at the fighters' scale.
    static constexpr float BloodTextHeight = 3.1f;
    static constexpr const char* WayPoints = "WayPoints";

    [[nodiscard]] const BattleSceneConfig* Config() const { return m_Config; }
    // Null until the trainer has attached.
    [[nodiscard]] BattleTrainer* Trainer() const;
    // The attached fighters of one side, in attach order.
    [[nodiscard]] std::vector<BattleRole*> GetBattleRoles(bool isEnemy) const;
    [[nodiscard]] const std::vector<int>& HolderRoleIds() const { return m_HolderRoleIds; }
    [[nodiscard]] bool IsEnemyReady() const { return m_IsEnemyReady; }
    [[nodiscard]] bool IsRoleReady() const { return m_IsRoleReady; }
    [[nodiscard]] int AttackCount() const { return m_AttackCount; }
    [[nodiscard]] int Round() const { return m_Round; }
    // True once the second press has finished the enemies and the squad has turned back.
    [[nodiscard]] bool Over() const { return m_Over; }
    // Serial ids of the screens this scene has open (or opening); nothing when none.
    [[nodiscard]] std::optional<int> CallFormId() const { return m_CallFormId; }
    [[nodiscard]] std::optional<int> SlideHandFormId() const { return m_SlideHandFormId; }
    [[nodiscard]] std::optional<int> AttackFormId() const { return m_AttackFormId; }

    void OnCall();
    void OnAttack(const AttackEventArgs& e);

    int ShowBattleTrainer();
    int ShowBattleRole(int index, bool isEnemy);
    int ShowEffectCall(int index, bool isEnemy);
    static int ShowBloodTextEffect(const Engine::Vector3& position, const Engine::Vector3& scale, int health, bool zoom);

    // Shown in "Background" at priority 90 from the Entity table's row of the record.
    static void ShowBattleScene(std::shared_ptr<GameSceneData> data);

protected:
    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnAttached(Framework::EntityLogic& child, const std::string& parentPath, const std::any& userData) override;
    void OnDetached(Framework::EntityLogic& child, const std::any& userData) override;

private:
    Engine::Routine EnemyEntranceCor();
    Engine::Routine Battle1Cor();
    Engine::Routine Battle2Cor();
    Engine::Routine AttackCor(int press);
    // Opens the call screen and waits until every trainee slot holds an attached trainee.
    Engine::Routine CallSquadCor();
    // Shows a −100 over each fighter, then empties (or halves) its bar as its number goes.
    Engine::Routine BloodTextsCor(std::vector<int> fighterIds, bool zoom, float health);
    // Sends the fighters to the world positions of the array entry at their Index.
    void MoveFighters(const std::vector<int>& ids, float speed, const std::vector<Engine::Node*>& positions) const;
    void HideFighters(const std::vector<int>& ids) const;
    void CloseForm(std::optional<int>& serialId) const;
    [[nodiscard]] std::vector<int> RoleIds(bool isEnemy) const;
    [[nodiscard]] std::vector<BattleRole*> Roles(const std::vector<int>& ids) const;
    // Waits, as child routines, on fighters (looked up by id each frame) and on screens.
    Engine::Routine UntilStill(std::vector<int> ids) const;
    Engine::Routine UntilNotAttacking(std::vector<int> ids) const;
    static Engine::Routine UntilFormOpened(int serialId);
    static Engine::Routine UntilFormClosed(int serialId);
    [[nodiscard]] const DRRole* DrawTraineeRole() const;
    [[nodiscard]] const DRRole* RoleRow(int id) const;
    void UpdateReadiness(const BattleRole& grown);

    BattleSceneConfig* m_Config = nullptr;
    Engine::RoutineHost* m_Routines = nullptr;
    int m_TrainerId = 0;
    std::vector<int> m_HolderRoleIds;
    std::vector<int> m_Roles;
    bool m_IsEnemyReady = false;
    bool m_IsRoleReady = false;
    int m_AttackCount = 0;
    // Presses whose attack has played out; a press waits for the one before it.
    int m_AttacksDone = 0;
    int m_Round = 0;
    bool m_Fighting = false;
    bool m_Over = false;
    float m_EnemySpeed = 6;
    float m_RoleSpeed = 4;
    std::optional<int> m_CallFormId;
    std::optional<int> m_SlideHandFormId;
    std::optional<int> m_AttackFormId;
    Framework::EventSubscription m_CallSubscription;
    Framework::EventSubscription m_AttackSubscription;
};

}  // namespace Korvath
