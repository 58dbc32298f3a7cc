/*
 * Answers path requests with an A* search over the grid's eight-way links. FindPath snaps both
 * ends to walkable nodes, looks the pair up among earlier results, runs Search only for a new pair
 * within one area, then adds the exact ends and lets Smooth drop needless waypoints. Stored
 * results belong to one grid at one revision. The search arrays are members reused between calls,
 * so calls on one PathFinder must not overlap.
 */
#include "engine/path/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>

namespace Korvath::Engine {

namespace {

// Integer step costs keep the search exact and reproducible.
constexpr std::uint32_t StraightCost = 1000;
constexpr std::uint32_t DiagonalCost = 1414;

// The cheapest cost on an open grid: from (0, 0) to (3, 1) it is one diagonal and two straight
// steps, 1414 + 2000 = 3414. Blocked nodes can only raise the real cost, so the estimate is never
// too high, as A* needs for a shortest path.
std::uint32_t Octile(int ax, int ay, int bx, int by) {
    const auto dx = static_cast<std::uint32_t>(std::abs(ax - bx));
    const auto dy = static_cast<std::uint32_t>(std::abs(ay - by));
    const std::uint32_t lo = std::min(dx, dy);
    const std::uint32_t hi = std::max(dx, dy);
    return DiagonalCost * lo + StraightCost * (hi - lo);
}

// Min-heap order: lower f first, then closer to the goal, then lower index.
bool Later(const auto& a, const auto& b) {
    // The standard heap functions keep the greatest element in front, so the comparison is turned
    // round.
    if (a.f != b.f) return a.f > b.f;
    if (a.h != b.h) return a.h > b.h;
    return a.node > b.node;
}

}  // namespace

Path PathFinder::FindPath(const GridGraph& grid, Vector2 start, Vector2 end) {
    Path path;
    const auto from = grid.GetNearest(start, m_SnapDistance);
    const auto to = grid.GetNearest(end, m_SnapDistance);
    if (!from || !to) {
        path.error = true;
        path.errorText = fmt::format("no walkable node within {} of the {} point ({}, {})", m_SnapDistance,
                                     from ? "end" : "start", from ? end.x : start.x, from ? end.y : start.y);
        return path;
    }
    // Clearing must come before try_emplace; afterwards it would destroy the list that nodes
    // refers to.
    if (m_FoundGrid != &grid || m_FoundRevision != grid.Revision() || m_Found.size() > MaxFound) {
        m_Found.clear();
        m_FoundGrid = &grid;
        m_FoundRevision = grid.Revision();
    }
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(*from)) << 32) | static_cast<std::uint32_t>(*to);
    // A new pair starts with an empty list, and empty means no path, so failures are remembered
    // too and a repeated hopeless request skips the search.
    auto [found, isNew] = m_Found.try_emplace(key);
    std::vector<int>& nodes = found->second;
    // Different areas cannot connect: answer without expanding the whole grid.
    if (isNew && grid.Area(*from) == grid.Area(*to)) Search(grid, *from, *to, nodes);
    if (nodes.empty()) {
        path.error = true;
        path.errorText = fmt::format("no path from ({}, {}) to ({}, {})", start.x, start.y, end.x, end.y);
        return path;
    }
    path.waypoints.reserve(nodes.size() + 2);
    path.waypoints.push_back(start);
    for (int n : nodes) path.waypoints.push_back(grid.NodePosition(n));
    path.waypoints.push_back(end);
    // Only the waypoints are smoothed. The stored nodes stay complete because the shortcuts depend
    // on the exact ends, which can differ between requests that share a node pair.
    if (m_Smoothing) Smooth(grid, path.waypoints);
    return path;
}

void PathFinder::Search(const GridGraph& grid, int start, int goal, std::vector<int>& out) {
    out.clear();
    const auto count = static_cast<std::size_t>(grid.NodeCount());
    if (m_Visit.size() != count) {
        m_Cost.assign(count, 0);
        m_Parent.assign(count, -1);
        m_Visit.assign(count, 0);
        m_Closed.assign(count, 0);
        m_Generation = 0;
    }
    // Stamping nodes with the number of the search avoids clearing the arrays each time: cost,
    // parent and closed flag count only where m_Visit matches. When the number wraps to 0, the old
    // stamps are erased, or they could match again.
    if (++m_Generation == 0) {
        std::fill(m_Visit.begin(), m_Visit.end(), 0u);
        m_Generation = 1;
    }
    const int width = grid.Width();
    const int gx = goal % width;
    const int gy = goal / width;
    m_Open.clear();
    auto open = [&](int node, std::uint32_t cost, int parent) {
        const std::uint32_t h = Octile(node % width, node / width, gx, gy);
        m_Visit[node] = m_Generation;
        m_Closed[node] = 0;
        m_Cost[node] = cost;
        m_Parent[node] = parent;
        // A node reached again at lower cost gets a second entry; the old one stays in the heap
        // and is recognised when popped.
        m_Open.push_back({cost + h, h, node});
        std::push_heap(m_Open.begin(), m_Open.end(), [](auto& a, auto& b) { return Later(a, b); });
    };
    open(start, 0, -1);
    // The four straight moves come first, since the loop below takes index 4 and up as diagonal.
    static constexpr int Dx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
    static constexpr int Dy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
    while (!m_Open.empty()) {
        std::pop_heap(m_Open.begin(), m_Open.end(), [](auto& a, auto& b) { return Later(a, b); });
        const OpenEntry top = m_Open.back();
        m_Open.pop_back();
        const int node = top.node;
        if (m_Closed[node] != 0 || top.f != m_Cost[node] + top.h) continue;  // stale entry
        m_Closed[node] = 1;
        if (node == goal) {
            for (int n = goal; n != -1; n = m_Parent[n]) out.push_back(n);
            std::reverse(out.begin(), out.end());
            return;
        }
        const int x = node % width;
        const int y = node / width;
        for (int i = 0; i < 8; ++i) {
            const int nx = x + Dx[i];
            const int ny = y + Dy[i];
            if (!grid.IsWalkable(nx, ny)) continue;
            const bool diagonal = i >= 4;
            if (diagonal && (!grid.IsWalkable(x + Dx[i], y) || !grid.IsWalkable(x, y + Dy[i]))) continue;
            const int next = grid.Index(nx, ny);
            const std::uint32_t cost = m_Cost[node] + (diagonal ? DiagonalCost : StraightCost);
            if (m_Visit[next] == m_Generation && (m_Closed[next] != 0 || m_Cost[next] <= cost)) continue;
            open(next, cost, node);
        }
    }
}

void PathFinder::Smooth(const GridGraph& grid, std::vector<Vector2>& points) const {
    if (points.size() < 3) return;
    std::vector<Vector2> kept;
    kept.push_back(points.front());
    std::size_t anchor = 0;
    while (anchor + 1 < points.size()) {
        // The furthest point visible from the anchor; the next point is always kept
        // because consecutive points are grid neighbours (or the exact ends).
        std::size_t next = anchor + 1;
        // Tries from the far end, so the first hit is the longest shortcut. With six points, if 0
        // sees 3 but not 4 or 5, points 1 and 2 are dropped and the search resumes from 3.
        for (std::size_t i = points.size() - 1; i > anchor + 1; --i) {
            if (grid.LineOfSight(points[anchor], points[i])) {
                next = i;
                break;
            }
        }
        kept.push_back(points[next]);
        anchor = next;
    }
    points = std::move(kept);
}

}  // namespace Korvath::Engine
