// The battle field and the script of its fight. The trainer walks in, the
// enemies appear, the player calls a squad, and the enemies run over and throw
// Waves times. Each throw is the player's to block: the defence ring closes and
// a tap in time makes the squad defend; a miss lets the darts through and a
// trainee falls. A squad that loses every trainee loses the battle. A squad
// still standing advances, and two presses of the attack button send its
// fireballs over until the enemies fall; the squad walks back and the battle is
// won. Darts and fireballs are drawn in flight. Every step waits on the one
// before it (walks, animations, effects, screens), in routines that end when
// the scene is hidden; the mode shows the result once Outcome is decided.
//
// Fighters are known by entity id and looked up when needed: leaving the mode
// hides them in any order. Hiding the scene also closes the screens it opened,
// so none is left over the school and the next visit can open them again.
#pragma once

#include "game/entities/Entity.h"
#include "game/entities/EntityData.h"
#include "game/modes/battle/BattleSceneConfig.h"
#include "game/modes/stealth/StealthProp.h"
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
    static constexpr int Waves = 3;
    // From the throw's start to the darts leaving the hands.
    static constexpr float WindUp = 0.25f;
    static constexpr float FireballSeconds = 0.35f;
    // Projectiles fly at chest height.
    static constexpr float ShotHeight = 1.2f;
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
    // True once the second press has finished the enemies and the squad has turned back.
    [[nodiscard]] bool Over() const { return m_Over; }
    // Won or lost, once decided.
    [[nodiscard]] std::optional<bool> Outcome() const { return m_Outcome; }
    // Throws blocked and let through so far, and the trainees still standing.
    [[nodiscard]] int Blocked() const { return m_Blocked; }
    [[nodiscard]] int LetThrough() const { return m_LetThrough; }
    [[nodiscard]] int Standing() const;
    // The wave under way (0 until the first throw), and whether its ring has been answered.
    [[nodiscard]] int Wave() const { return m_Wave; }
    // Serial ids of the screens this scene has open (or opening); nothing when none.
    [[nodiscard]] std::optional<int> CallFormId() const { return m_CallFormId; }
    [[nodiscard]] std::optional<int> DefendFormId() const { return m_DefendFormId; }
    [[nodiscard]] std::optional<int> AttackFormId() const { return m_AttackFormId; }

    void OnCall();
    void OnAttack(const AttackEventArgs& e);
    void OnDefend(bool blocked);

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
    Engine::Routine FightCor();
    // One throw of every enemy, and the player's answer to its ring.
    Engine::Routine DefendWaveCor();
    // Shows one projectile per pair, flying from the first fighter to the second in `seconds`.
    void Throw(const std::vector<std::pair<int, int>>& pairs, const char* asset, float seconds);
    void ClearProjectiles();
    void Decide(bool won);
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
    int m_Wave = 0;
    int m_Blocked = 0;
    int m_LetThrough = 0;
    std::optional<bool> m_DefendAnswer;
    std::optional<bool> m_Outcome;
    bool m_ShowHint = false;
    std::vector<Engine::NodeHandle> m_Projectiles;
    PropOwner m_Props;
    bool m_Fighting = false;
    bool m_Over = false;
    float m_EnemySpeed = 6;
    float m_RoleSpeed = 4;
    std::optional<int> m_CallFormId;
    std::optional<int> m_DefendFormId;
    std::optional<int> m_AttackFormId;
    Framework::EventSubscription m_CallSubscription;
    Framework::EventSubscription m_AttackSubscription;
    Framework::EventSubscription m_DefendSubscription;
};

}  // namespace Korvath
