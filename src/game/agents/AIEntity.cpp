/*
 * Walks the character one step per update along the route stored by MoveTo or
 * MoveWithoutPathFinding. Path mode follows the waypoints in m_Path and requests a new path for
 * each further target; straight mode heads for the target itself. Both end in Finish, which puts
 * the character on the last target and calls OnTargetReached. A parked walk skips its arrival and
 * records it in m_ArrivalOwed; moves, stops and hides settle it before they touch the route,
 * because settling still reads the old one.
 */
#include "game/agents/AIEntity.h"

#include "engine/core/Log.h"

#include <cmath>
#include <utility>

namespace Korvath {

namespace {

Engine::Vector2 Flat(const Engine::Vector3& p) { return {p.x, p.y}; }

}  // namespace

void AIEntity::OnInit(const std::any& userData) {
    AnimateEntity::OnInit(userData);
    // May be null; the code below then walks straight.
    m_PathRequester = CachedNode().GetComponent<Engine::PathRequester>();
}

void AIEntity::OnShow(const std::any& userData) {
    AnimateEntity::OnShow(userData);
    if (m_PathRequester != nullptr) {
        // Subscribed only while shown; OnHide drops the listener.
        m_PathListener = m_PathRequester->AddListener([this](const Engine::Path& path) { OnPathCompleted(path); });
    }
    m_PathCalculating = false;
}

void AIEntity::OnHide(bool isShutdown, const std::any& userData) {
    (void)SettleParkedWalk();
    m_RearmedInPlace = false;
    AnimateEntity::OnHide(isShutdown, userData);
    if (m_PathRequester != nullptr) {
        // Released before the cancel, so nothing the requester reports from then on reaches a
        // hidden character.
        m_PathListener.Reset();
        m_PathRequester->Cancel();
    }
    // Targets, target index and arrival radius stay: the next move overwrites them.
    m_Path.reset();
    m_Speed = DefaultSpeed;
    m_Moving = false;
}

void AIEntity::MoveTo(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    if (targets.empty()) return;
    (void)SettleParkedWalk();
    m_RearmedInPlace = false;
    m_Speed = speed;
    m_Targets.assign(targets.begin(), targets.end());
    m_UsePathFinding = true;
    // Must be a valid index into targets; it is used below without a check.
    m_TargetIndex = targetIndex;
    m_Moving = true;
    // Set before RequestPath, which clears it again at once when there is no requester. Until an
    // answer comes, the character follows what is left of the old path, and then this flag keeps
    // it waiting instead of finishing.
    m_PathCalculating = true;
    m_ReachedEndOfPath = false;
    RequestPath();
    LookAt(m_Targets[m_TargetIndex]);
}

void AIEntity::MoveWithoutPathFinding(float speed, int targetIndex, std::span<const Engine::Vector3> targets) {
    if (targets.empty()) return;
    (void)SettleParkedWalk();
    // Just arrived at the one point it is sent to again: the arrival the next update
    // makes leaves the walk exactly as it is now, which is what parking relies on.
    m_RearmedInPlace = m_ReachedEndOfPath && !m_Moving && !m_UsePathFinding && targets.size() == 1 && targetIndex == 0 &&
                       m_Targets.size() == 1 && m_TargetIndex == 1 && m_Targets[0] == targets[0] && m_Speed == speed;
    // The test above compares with the old walk, so it must come before these writes. An old index
    // of 1 with a single target means that target was reached.
    m_Speed = speed;
    m_Targets.assign(targets.begin(), targets.end());
    m_TargetIndex = targetIndex;
    m_UsePathFinding = false;
    m_ReachedEndOfPath = false;
    m_Moving = true;
    // A request still running belongs to the path walk this one replaces.
    if (m_PathCalculating) {
        m_PathCalculating = false;
        if (m_PathRequester != nullptr) m_PathRequester->Cancel();
    }
    LookAt(m_Targets[m_TargetIndex]);
}

void AIEntity::RequestPath() {
    const Engine::Vector3 target = m_Targets[m_TargetIndex];
    if (m_PathRequester == nullptr) {
        // Without a requester there is no grid to ask: walk the leg straight.
        OnPathCompleted({.error = true, .errorText = "no path requester"});
        return;
    }
    // The path starts where the character stands now, and only x and y are sent.
    m_PathRequester->StartPath(Flat(CachedNode().Position()), Flat(target));
}

void AIEntity::OnPathCompleted(const Engine::Path& path) {
    m_PathCalculating = false;
    if (!path.error) {
        m_Path = path;
        m_CurrentWaypoint = 0;
        return;
    }
    // A failed request keeps a path still being followed; with none left the
    // character would stand forever, so it walks straight to the target instead.
    if (!m_UsePathFinding || m_TargetIndex >= static_cast<int>(m_Targets.size())) return;
    const bool pathLeft = m_Path && m_CurrentWaypoint < static_cast<int>(m_Path->waypoints.size());
    if (pathLeft) return;
    Engine::Log::Warning("{0}: no path to ({1}, {2}) ({3}); walking straight.", Name(), m_Targets[m_TargetIndex].x,
                         m_Targets[m_TargetIndex].y, path.errorText);
    // The first waypoint is its own place, so the first update normally goes to reaching that and
    // the leg starts on the next.
    m_Path = Engine::Path{.waypoints = {Flat(CachedNode().Position()), Flat(m_Targets[m_TargetIndex])}};
    m_CurrentWaypoint = 0;
}

void AIEntity::OnUpdate(float elapsed, float realElapsed) {
    AnimateEntity::OnUpdate(elapsed, realElapsed);
    if (m_Parked) {
        // First parked update: the arrival is skipped and its time noted. The owner answers with
        // KeepParkedWalk or SettleParkedWalk before the next one.
        if (!m_ArrivalOwed) {
            m_ArrivalOwed = elapsed;
            return;
        }
        // An arrival still owed from an update its owner never answered: made, and on as ever.
        (void)SettleParkedWalk();
    }
    // A settled arrival normally ends here, unless OnTargetReached has started another walk.
    if (!m_Moving || m_ReachedEndOfPath) return;
    if (m_UsePathFinding) {
        UpdatePathMode(elapsed);
    } else {
        UpdateStraightMode(elapsed);
    }
}

void AIEntity::UpdatePathMode(float elapsed) {
    if (!m_Path) return;
    if (m_CurrentWaypoint < static_cast<int>(m_Path->waypoints.size())) {
        const Engine::Vector2 w = m_Path->waypoints[m_CurrentWaypoint];
        // Facing changes the scale, not the place: one read serves both.
        const Engine::Vector3 position = CachedNode().Position();
        const Engine::Vector3 point{w.x, w.y, position.z};
        Face(position, point);
        // At most one waypoint per update, and the unused part of a step is lost: at speed 2 and
        // 0.1 s the step is 0.2, so a waypoint 0.15 away ends the update there.
        if (StepTowards(position, point, elapsed)) ++m_CurrentWaypoint;
        return;
    }
    if (m_PathCalculating || (m_PathRequester != nullptr && !m_PathRequester->IsDone())) return;
    // With three targets, indexes 0 and 1 go on to the next target and 2 finishes.
    if (m_TargetIndex < static_cast<int>(m_Targets.size()) - 1) {
        ++m_TargetIndex;
        m_PathCalculating = true;
        // Dropped so the walk waits for the new path, and so a failed request finds no path left
        // and walks straight.
        m_Path.reset();
        RequestPath();
        return;
    }
    Finish();
}

void AIEntity::UpdateStraightMode(float elapsed) {
    if (m_TargetIndex >= static_cast<int>(m_Targets.size())) return;
    const Engine::Vector3 target = m_Targets[m_TargetIndex];
    const Engine::Vector3 position = CachedNode().Position();
    Face(position, target);
    if (!StepTowards(position, target, elapsed)) return;
    // Raised before Finish, so the index ends one past the last target and a walk started by
    // OnTargetReached keeps its own index.
    ++m_TargetIndex;
    if (m_TargetIndex == static_cast<int>(m_Targets.size())) Finish();
}

bool AIEntity::StepTowards(const Engine::Vector3& position, const Engine::Vector3& point, float elapsed) {
    Engine::Node& node = CachedNode();
    const Engine::Vector3 offset = point - position;
    const float distance = offset.Magnitude();
    const float step = m_Speed * elapsed;
    // With distance 1 and step 0.2 it moves a fifth of the offset. A step that reaches the point
    // lands exactly on it, which also covers distance 0 without dividing by it.
    const Engine::Vector3 moved = step >= distance ? point : position + offset * (step / distance);
    node.SetPosition(moved);
    // The radius must be above 0: standing exactly on the point compares 0 < radius.
    return Engine::Vector3::Distance(moved, point) < m_NextWayPointDistance;
}

void AIEntity::Finish() {
    // The flags are set before OnTargetReached, so a new walk started there is not undone.
    m_ReachedEndOfPath = true;
    m_Moving = false;
    // Closes the gap the arrival radius allows and, in path mode, also applies the target's z.
    CachedNode().SetPosition(m_Targets.back());
    OnTargetReached();
}

void AIEntity::LookAt(const Engine::Vector3& target) { Face(CachedNode().Position(), target); }

void AIEntity::Face(const Engine::Vector3& position, const Engine::Vector3& target) {
    // Standing at x 5 with the target at x 3 gives 2, so direction +1, left.
    const float dx = position.x - target.x;
    // A target straight above or below keeps the facing.
    if (dx < 0 || dx > 1.4e-45f) LookAt(dx > 0 ? +1 : -1);
}

void AIEntity::LookAt(int direction) {
    Engine::Node& node = CachedNode();
    Engine::Vector3 scale = node.LocalScale();
    // The absolute value keeps the size and makes repeats harmless: 1.5 with −1 gives −1.5, and
    // again −1.5. The direction must be +1 or −1.
    scale.x = std::abs(scale.x) * static_cast<float>(direction);
    // A walker faces its way every step: the same facing moves nothing.
    if (scale.x != node.LocalScale().x) node.SetLocalScale(scale);
}

void AIEntity::StopMove() {
    (void)SettleParkedWalk();
    m_RearmedInPlace = false;
    // A running path request is left alone; its path is stored but not walked while this is false.
    m_Moving = false;
}

bool AIEntity::ParkWalk() {
    if (!m_RearmedInPlace || !m_Moving || m_UsePathFinding || m_PathCalculating) return false;
    m_Parked = true;
    // Nothing is owed until an update has been skipped.
    m_ArrivalOwed.reset();
    return true;
}

bool AIEntity::SettleParkedWalk() {
    if (!m_Parked) return false;
    // Unparked before the arrival is made: OnTargetReached may start a new move, which settles
    // again and must find nothing parked.
    m_Parked = false;
    const std::optional<float> owed = std::exchange(m_ArrivalOwed, std::nullopt);
    if (!owed) return false;
    UpdateStraightMode(*owed);
    return true;
}

}  // namespace Korvath
