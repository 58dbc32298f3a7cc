// A character that walks a route of world points, in order: either along a path
// from the school's grid for each target (one request when the target begins) or
// in straight lines. It mirrors itself to face where it goes and calls
// OnTargetReached once it stands exactly on the last target.
//
// A step never passes the point it walks to, so a fast walker cannot oscillate
// around a waypoint. A path request that fails while there is no path to follow
// becomes a straight walk to that target, so nobody is left standing forever.
#pragma once

#include "game/agents/AnimateEntity.h"

#include "engine/core/Math.h"
#include "engine/path/Path.h"
#include "engine/path/PathRequester.h"

#include <optional>
#include <span>
#include <vector>

namespace Korvath {

class AIEntity : public AnimateEntity {
public:
    static constexpr float DefaultSpeed = 2;

    [[nodiscard]] bool Moving() const { return m_Moving; }
    [[nodiscard]] bool PathCalculating() const { return m_PathCalculating; }
    [[nodiscard]] bool ReachedEndOfPath() const { return m_ReachedEndOfPath; }
    [[nodiscard]] int TargetIndex() const { return m_TargetIndex; }
    [[nodiscard]] const std::vector<Engine::Vector3>& Targets() const { return m_Targets; }
    [[nodiscard]] float NextWayPointDistance() const { return m_NextWayPointDistance; }
    void SetNextWayPointDistance(float distance) { m_NextWayPointDistance = distance; }
    [[nodiscard]] float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    [[nodiscard]] bool UsePathFinding() const { return m_UsePathFinding; }
    // Null when the template carries no path requester (straight lines only).
    [[nodiscard]] Engine::PathRequester* PathRequester() const { return m_PathRequester; }

    // An empty route is ignored and the current walk goes on.
    virtual void MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets);
    virtual void MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets);
    void MoveWithoutPathFinding(float speed, std::span<const Engine::Vector3> targets) {
        MoveWithoutPathFinding(speed, 0, targets);
    }
    void LookAt(const Engine::Vector3& target);
    // +1 faces the art's own side (−x, left), −1 mirrors it to face right.
    virtual void LookAt(int direction);
    // Stops where it stands; OnTargetReached is not called.
    virtual void StopMove();

    // A straight walk re-armed every frame to the one point it already stands on
    // (a queue place held while the queue ahead moves) arrives and is re-armed to
    // the same state frame after frame. Parked, the updates skip that arrival and
    // each owes it: SettleParkedWalk makes the owed arrival (the update this frame
    // would have made, so the walk ends there as before) and unparks; KeepParkedWalk
    // forgives it, for an owner that would have re-armed the same walk. A new move,
    // a stop or a hide settles first. Refused unless the walk was just re-armed
    // where it had arrived; true when parked.
    bool ParkWalk();
    [[nodiscard]] bool WalkParked() const { return m_Parked; }
    // True when an arrival was owed and has now been made.
    bool SettleParkedWalk();
    void KeepParkedWalk() { m_ArrivalOwed.reset(); }
    // The arrival an update of that elapsed time skipped while parked, owed as that update leaves it.
    void OweParkedArrival(float elapsed) {
        if (m_Parked) m_ArrivalOwed = elapsed;
    }
    // True when the last straight walk began where the one before it had just ended,
    // to the same single point: such a walk can be parked.
    [[nodiscard]] bool RearmedInPlace() const { return m_RearmedInPlace; }

protected:
    virtual void OnTargetReached() {}

    void OnInit(const std::any& userData) override;
    void OnShow(const std::any& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    void OnHide(bool isShutdown, const std::any& userData) override;

private:
    void OnPathCompleted(const Engine::Path& path);
    void RequestPath();
    void UpdatePathMode(float elapsed);
    void UpdateStraightMode(float elapsed);
    // Moves from position (where it stands) towards point by at most the step;
    // true when then within the arrival radius.
    bool StepTowards(const Engine::Vector3& position, const Engine::Vector3& point, float elapsed);
    // LookAt(target) from position, where it stands.
    void Face(const Engine::Vector3& position, const Engine::Vector3& target);
    void Finish();

    std::vector<Engine::Vector3> m_Targets;
    Engine::PathRequester* m_PathRequester = nullptr;
    Engine::Subscription m_PathListener;
    float m_Speed = DefaultSpeed;
    float m_NextWayPointDistance = 0.1f;
    int m_CurrentWaypoint = 0;
    bool m_ReachedEndOfPath = false;
    std::optional<Engine::Path> m_Path;
    int m_TargetIndex = 0;
    bool m_Moving = false;
    bool m_PathCalculating = false;
    bool m_UsePathFinding = true;
    bool m_Parked = false;
    bool m_RearmedInPlace = false;
    // The elapsed time of the update that skipped its arrival, while one is owed.
    std::optional<float> m_ArrivalOwed;
};

}  // namespace Korvath
