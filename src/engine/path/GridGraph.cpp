/*
 * Keeps a grid of walkable flags and answers spatial questions about it: nearest open node,
 * connected areas and straight visibility. After construction, Scan and SetWalkable write the
 * flags; both mark the areas stale and take a new revision, and a further writer must do the same,
 * or Area and callers that cache by revision would use old results. World points reach the cells
 * through ToCellSpace, the counterpart of NodePosition, and flooring its result gives the cell.
 */
#include "engine/path/GridGraph.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace Korvath::Engine {

GridGraph::GridGraph(Vector2 centre, int width, int depth, float nodeSize)
    : m_Centre(centre), m_Width(width), m_Depth(depth), m_NodeSize(nodeSize), m_CollisionDiameter(nodeSize),
      m_Walkable(static_cast<std::size_t>(std::max(0, width * depth)), 1) {
    assert(width > 0 && depth > 0 && nodeSize > 0);
}

Vector2 GridGraph::NodePosition(int x, int y) const {
    // Nodes lie evenly around m_Centre: four columns of size 1 centred on 0 sit at x = -1.5, -0.5,
    // 0.5 and 1.5.
    return {m_Centre.x + (static_cast<float>(x) - static_cast<float>(m_Width - 1) * 0.5f) * m_NodeSize,
            m_Centre.y + (static_cast<float>(y) - static_cast<float>(m_Depth - 1) * 0.5f) * m_NodeSize};
}

Vector2 GridGraph::ToCellSpace(Vector2 world) const {
    // Adding half of the full width, not of width - 1 as in NodePosition, puts node x at x + 0.5:
    // with four columns, world -1.5 becomes -1.5 + 2 = 0.5, which floors to cell 0.
    return {(world.x - m_Centre.x) / m_NodeSize + static_cast<float>(m_Width) * 0.5f,
            (world.y - m_Centre.y) / m_NodeSize + static_cast<float>(m_Depth) * 0.5f};
}

void GridGraph::SetWalkable(int x, int y, bool walkable) {
    assert(InBounds(x, y));
    m_Walkable[Index(x, y)] = walkable ? 1 : 0;
    m_AreasDirty = true;
    m_Revision = NextRevision();
}

// Labels the regions by flood fill when first needed after a change, numbering from 1 because 0
// means blocked or not yet reached. Three nodes in a row with the middle one blocked get 1, 0 and
// 2. Though const, the call may rewrite the cached areas.
int GridGraph::Area(int index) const {
    if (m_AreasDirty) {
        m_Areas.assign(m_Walkable.size(), 0);
        std::vector<int> stack;
        int next = 0;
        for (int start = 0; start < NodeCount(); ++start) {
            if (m_Walkable[start] == 0 || m_Areas[start] != 0) continue;
            m_Areas[start] = ++next;
            stack.push_back(start);
            while (!stack.empty()) {
                const int n = stack.back();
                stack.pop_back();
                const int x = n % m_Width;
                const auto visit = [&](int m) {
                    if (m_Walkable[m] == 0 || m_Areas[m] != 0) return;
                    // Labelled when pushed, not when popped, so that a node enters the stack only
                    // once.
                    m_Areas[m] = next;
                    stack.push_back(m);
                };
                // The column checks keep n - 1 and n + 1 from wrapping into the neighbouring row.
                if (x > 0) visit(n - 1);
                if (x + 1 < m_Width) visit(n + 1);
                if (n >= m_Width) visit(n - m_Width);
                if (n + m_Width < NodeCount()) visit(n + m_Width);
            }
        }
        m_AreasDirty = false;
    }
    return m_Areas[index];
}

void GridGraph::Scan(std::span<const PathObstacle> obstacles) {
    // Starts from an open grid, so blocks set earlier with SetWalkable do not survive a scan.
    std::fill(m_Walkable.begin(), m_Walkable.end(), std::uint8_t{1});
    const float half = m_CollisionDiameter * 0.5f;
    const float margin = m_NodeSize * 0.01f;
    for (const PathObstacle& o : obstacles) {
        const Vector2 extent = o.shape == PathObstacle::Shape::Box ? o.size * 0.5f : Vector2{o.radius, o.radius};
        // Only nodes whose footprint can reach the obstacle's bounds are tested.
        const Vector2 lo = ToCellSpace(o.centre - extent - Vector2{half, half});
        const Vector2 hi = ToCellSpace(o.centre + extent + Vector2{half, half});
        // The spare cell on each side costs only time, because the exact test below decides.
        // Clamping leaves an empty range for an obstacle far off the grid.
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
        const int x1 = std::min(m_Width - 1, static_cast<int>(std::floor(hi.x)) + 1);
        const int y1 = std::min(m_Depth - 1, static_cast<int>(std::floor(hi.y)) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vector2 p = NodePosition(x, y);
                bool blocked = false;
                if (o.shape == PathObstacle::Shape::Box) {
                    // Growing the box by half the footprint reduces the overlap to a point test.
                    // With node size, footprint and box size all 1, ex = 0.5 - 0.01 + 0.5 = 0.99:
                    // a node 0.5 away is blocked, one at distance 1, merely touching, is not.
                    const float ex = extent.x - margin + half;
                    const float ey = extent.y - margin + half;
                    blocked = ex > 0 && ey > 0 && std::abs(p.x - o.centre.x) < ex && std::abs(p.y - o.centre.y) < ey;
                } else {
                    // Distance from the circle's centre to the nearest point of the square footprint.
                    const float dx = std::max(0.0f, std::abs(p.x - o.centre.x) - half);
                    const float dy = std::max(0.0f, std::abs(p.y - o.centre.y) - half);
                    const float r = o.radius - margin;
                    // A radius no larger than the margin blocks nothing; without r > 0, a negative
                    // r would square to a positive limit.
                    blocked = r > 0 && dx * dx + dy * dy < r * r;
                }
                if (blocked) m_Walkable[Index(x, y)] = 0;
            }
        }
    }
    m_AreasDirty = true;
    m_Revision = NextRevision();
}

std::optional<int> GridGraph::GetNearest(Vector2 point, float maxDistance) const {
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0)) return std::nullopt;
    const Vector2 c = ToCellSpace(point);
    // Beyond this many cells every node is further than maxDistance; checking
    // first also keeps a far point from overflowing the cell maths.
    const float reach = static_cast<float>(m_Width + m_Depth) + maxDistance / m_NodeSize + 2;
    if (!(std::abs(c.x) <= reach && std::abs(c.y) <= reach)) return std::nullopt;
    const int cx = static_cast<int>(std::floor(c.x));
    const int cy = static_cast<int>(std::floor(c.y));
    const float maxSqr = maxDistance * maxDistance;
    // Square rings of cells around the point's cell, clipped to the grid and to
    // the rings that can hold nodes within maxDistance. A node in ring r is at
    // least (r - 1) nodes away, so the search stops once no closer node can remain.
    const int gapX = std::max({0, -cx, cx - (m_Width - 1)});
    const int gapY = std::max({0, -cy, cy - (m_Depth - 1)});
    // Rings closer than the gap hold no grid cells: for a point three columns left of the grid, cx
    // = -3 and the search starts at ring 3.
    const int firstRing = std::max(gapX, gapY);
    const int farX = std::max(std::abs(cx), std::abs(cx - (m_Width - 1)));
    const int farY = std::max(std::abs(cy), std::abs(cy - (m_Depth - 1)));
    const int lastRing = std::min(static_cast<int>(std::ceil(maxDistance / m_NodeSize)) + 1, std::max(farX, farY));
    std::optional<int> best;
    float bestSqr = std::numeric_limits<float>::max();
    const auto consider = [&](int x, int y) {
        if (!IsWalkable(x, y)) return;
        const float d = (NodePosition(x, y) - point).SqrMagnitude();
        // Equal distances keep the lower index, whatever order the ring is walked in.
        if (d <= maxSqr && (d < bestSqr || (d == bestSqr && best && Index(x, y) < *best))) {
            bestSqr = d;
            best = Index(x, y);
        }
    };
    for (int ring = firstRing; ring <= lastRing; ++ring) {
        // With node size 1 and a best distance of 0.9, ring 1 is still searched, but ring 2 has a
        // minimum of 1 and ends the search.
        const float ringMin = static_cast<float>(ring - 1) * m_NodeSize;
        if (best && ringMin > 0 && ringMin * ringMin > bestSqr) break;
        const int x0 = std::max(0, cx - ring);
        const int x1 = std::min(m_Width - 1, cx + ring);
        // The columns leave out the corner cells, which the two rows already cover.
        const int y0 = std::max(0, cy - ring + 1);
        const int y1 = std::min(m_Depth - 1, cy + ring - 1);
        for (const int y : {cy - ring, cy + ring}) {
            if (y < 0 || y >= m_Depth) continue;
            for (int x = x0; x <= x1; ++x) consider(x, y);
            if (ring == 0) break;
        }
        for (const int x : {cx - ring, cx + ring}) {
            if (ring == 0 || x < 0 || x >= m_Width) continue;
            for (int y = y0; y <= y1; ++y) consider(x, y);
        }
    }
    return best;
}

// Follows the segment from cell to cell, crossing whichever border comes next. The t values are
// fractions of the segment: tMax is where the next border lies, tDelta the share that one cell
// takes. From x = 0.25 to 2.25, tDeltaX is 0.5 and tMaxX starts at 0.75 * 0.5 = 0.375, then
// becomes 0.875. An axis without movement gets infinity, so its border is not chosen.
bool GridGraph::LineOfSight(Vector2 from, Vector2 to) const {
    const Vector2 a = ToCellSpace(from);
    const Vector2 b = ToCellSpace(to);
    int x = static_cast<int>(std::floor(a.x));
    int y = static_cast<int>(std::floor(a.y));
    const int endX = static_cast<int>(std::floor(b.x));
    const int endY = static_cast<int>(std::floor(b.y));
    if (!IsWalkable(x, y)) return false;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const int stepX = dx > 0 ? 1 : -1;
    const int stepY = dy > 0 ? 1 : -1;
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float tDeltaX = dx != 0 ? std::abs(1.0f / dx) : inf;
    const float tDeltaY = dy != 0 ? std::abs(1.0f / dy) : inf;
    float tMaxX = dx != 0 ? (dx > 0 ? (static_cast<float>(x) + 1 - a.x) : (a.x - static_cast<float>(x))) * tDeltaX : inf;
    float tMaxY = dy != 0 ? (dy > 0 ? (static_cast<float>(y) + 1 - a.y) : (a.y - static_cast<float>(y))) * tDeltaY : inf;
    constexpr float cornerEps = 1e-5f;
    // Bounded by the number of cell borders between the ends.
    const int steps = std::abs(endX - x) + std::abs(endY - y);
    for (int i = 0; i < steps && !(x == endX && y == endY); ++i) {
        if (std::abs(tMaxX - tMaxY) < cornerEps) {
            // Through a corner: both side cells must be open, as for a diagonal move.
            if (!IsWalkable(x + stepX, y) || !IsWalkable(x, y + stepY)) return false;
            x += stepX;
            y += stepY;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
            // A diagonal step crosses two borders, so it counts twice against the limit.
            ++i;
        } else if (tMaxX < tMaxY) {
            x += stepX;
            tMaxX += tDeltaX;
        } else {
            y += stepY;
            tMaxY += tDeltaY;
        }
        if (!IsWalkable(x, y)) return false;
    }
    return true;
}

}  // namespace Korvath::Engine
