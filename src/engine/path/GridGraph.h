// The walkable grid that characters path-find on: width × depth square nodes of
// one size, centred on a world point, each walkable or blocked. Scan() rebuilds
// the flags from obstacle shapes; the school rescans whenever its layout changes.
// Node (x, y) index is y * width + x; x grows to the right, y grows upwards.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Korvath::Engine {

// An obstacle in world units: an axis-aligned box (centre, size) or a circle (centre, radius).
struct PathObstacle {
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vector2 centre;
    Vector2 size;
    float radius = 0;
};

class GridGraph {
public:
    GridGraph() = default;
    GridGraph(Vector2 centre, int width, int depth, float nodeSize);

    [[nodiscard]] Vector2 Centre() const { return m_Centre; }
    [[nodiscard]] int Width() const { return m_Width; }
    [[nodiscard]] int Depth() const { return m_Depth; }
    [[nodiscard]] float NodeSize() const { return m_NodeSize; }
    [[nodiscard]] int NodeCount() const { return m_Width * m_Depth; }

    // The diameter of the footprint tested against obstacles around each node
    // centre (world units); defaults to the node size. Larger keeps walkers further
    // from obstacles. Takes effect at the next Scan().
    void SetCollisionDiameter(float diameter) { m_CollisionDiameter = diameter; }
    [[nodiscard]] float CollisionDiameter() const { return m_CollisionDiameter; }

    // Marks every node walkable, then blocks those whose footprint overlaps an
    // obstacle. Obstacles are shrunk by a hundredth of a node so that an obstacle
    // edge lying exactly on a footprint edge does not block the neighbouring row.
    void Scan(std::span<const PathObstacle> obstacles);

    [[nodiscard]] bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Depth; }
    [[nodiscard]] bool IsWalkable(int x, int y) const { return InBounds(x, y) && m_Walkable[Index(x, y)] != 0; }
    void SetWalkable(int x, int y, bool walkable);
    [[nodiscard]] int Index(int x, int y) const { return y * m_Width + x; }
    [[nodiscard]] Vector2 NodePosition(int x, int y) const;
    [[nodiscard]] Vector2 NodePosition(int index) const { return NodePosition(index % m_Width, index / m_Width); }

    // The walkable node closest to the point, searched within maxDistance (world
    // units) of it; nothing when there is none, so callers never wait on a search.
    [[nodiscard]] std::optional<int> GetNearest(Vector2 point, float maxDistance) const;

    // Nodes with the same area number reach each other; 0 for a blocked node.
    // Diagonal moves need both side nodes open, so side-by-side links decide it.
    [[nodiscard]] int Area(int index) const;

    // True when the straight segment crosses only walkable cells, and never slips
    // between two blocked cells that touch at a corner.
    [[nodiscard]] bool LineOfSight(Vector2 from, Vector2 to) const;

    // Changes whenever the walkable flags may have (a new grid, a scan, a set
    // node), and differs from every other grid's: what a search found for this
    // revision holds for as long as it lasts.
    [[nodiscard]] std::uint64_t Revision() const { return m_Revision; }

private:
    // Continuous cell coordinates: cell (x, y) covers [x, x+1) × [y, y+1).
    [[nodiscard]] Vector2 ToCellSpace(Vector2 world) const;

    Vector2 m_Centre;
    int m_Width = 0;
    int m_Depth = 0;
    float m_NodeSize = 1;
    float m_CollisionDiameter = 1;
    std::vector<std::uint8_t> m_Walkable;
    // Recomputed on first use after the flags change.
    mutable std::vector<int> m_Areas;
    mutable bool m_AreasDirty = true;
    std::uint64_t m_Revision = NextRevision();
    static std::uint64_t NextRevision() {
        static std::uint64_t s_Last = 0;
        return ++s_Last;
    }
};

}  // namespace Korvath::Engine
