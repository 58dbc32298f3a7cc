// The school: the mode the game starts in and returns to, rebuilt from the saved
// school on every entry. It shows the school scene, sends a trainee in from a
// street end every 60 / (recruiting Para) seconds once the scene is there, keeps
// the trainees still in the street, and decides the arena kind a registering
// trainee wants: whether it wants one is drawn by the fulfil chance, and which
// one is the best-paying arena not yet sent as many trainees as its places can
// teach (over the last SentWindowSeconds), the best-paying one when all are.
// So every place, lesson speed or arena bought can only add to what the school
// earns; a weighted draw by places sent trainees from a well-paying arena to a
// poor one. Only arenas standing on one of the scene's training areas are
// chosen, so a saved arena without a place never sends a trainee nowhere.
#pragma once

#include "game/data/ArenaType.h"
#include "game/entities/EntityRef.h"
#include "game/session/BaseMode.h"
#include "game/save/IncomeEstimate.h"
#include "game/save/SchoolInfo.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace Korvath {

class GameScene;

class BusinessMode final : public BaseMode {
public:
    // What one registration at a desk pays; the controller answers it while the school runs.
    static constexpr double ReceptionIncome = 100;
    static constexpr GameModeKind ModeKind = GameModeKind::Business;

    [[nodiscard]] GameModeKind Kind() const override { return ModeKind; }
    [[nodiscard]] bool Ready() const override { return GameScene() != nullptr; }

    // The shown school scene, or null until its show has succeeded.
    [[nodiscard]] class GameScene* GameScene() const;
    // Removes the trainee with this entity id from the street list; false when it is not there.
    [[nodiscard]] bool RemoveTrainee(int traineeEntityId);
    // How far back the trainees sent to each arena are counted against what it can teach.
    static constexpr double SentWindowSeconds = 30;
    // The share of an arena's teaching the choice fills before it tries the next:
    // walks and jumps vary, and a trainee that finds the queue full leaves unpaid.
    static constexpr double FillShare = 0.9;

    // The arena kind for a registering trainee (0: none).
    [[nodiscard]] int GetExpectedArena() const;
    [[nodiscard]] ArenaType GetAvailableArena(const SchoolInfo& clubInfo) const;

    [[nodiscard]] float SpawnInterval() const { return m_SpawnInterval; }
    [[nodiscard]] float SpawnTimer() const { return m_SpawnTimer; }
    [[nodiscard]] const std::vector<int>& Trainees() const { return m_Trainees; }
    void UpdateSpawnInterval();

protected:
    void OnEnter(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;
    void OnShowEntitySuccess(const Framework::ShowEntitySuccessEventArgs& shown) override;

private:
    void InitParams();
    void ShowTrainee();
    // The school's arenas that stand on a training area of the scene.
    [[nodiscard]] std::vector<const ArenaInfo*> PlacedArenas(const SchoolInfo& clubInfo) const;

    EntityRef<class GameScene> m_GameScene;
    float m_SpawnTimer = 0;
    float m_SpawnInterval = 2;
    std::vector<int> m_Trainees;
    float m_BaseFulfill = 0.8f;
    float m_AddFulfill = 0.1f;
    double m_Clock = 0;
    // (time, kind) of every trainee sent to an arena over the last window.
    mutable std::deque<std::pair<double, ArenaType>> m_Sent;
    // The arenas' flows by pay, kept while what they are computed from stands.
    struct KeptFlows {
        IncomeEstimate::ByPayKey key;
        std::vector<IncomeEstimate::ArenaFlow> flows;
    };
    mutable std::optional<KeptFlows> m_Flows;
    Framework::EventSubscription m_Upgrade;
    Framework::EventSubscription m_Boost;
};

}  // namespace Korvath
