// A* over a GridGraph: eight neighbours, no diagonal step past a blocked side
// node, octile distance, and a fixed tie-break (lower estimate to the goal, then
// lower node index) so equal searches give equal paths. The node path is then
// smoothed by keeping only the turns that a straight walk cannot skip.
// One finder reuses its buffers from search to search; it is not thread-safe.
#pragma once

#include "engine/path/GridGraph.h"
#include "engine/path/Path.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Korvath::Engine {

class PathFinder {
public:
    // How far (world units) an end point may lie from the nearest walkable node.
    void SetSnapDistance(float distance) { m_SnapDistance = distance; }
    [[nodiscard]] float SnapDistance() const { return m_SnapDistance; }
    void SetSmoothing(bool smoothing) { m_Smoothing = smoothing; }

    // Always returns: every node is expanded at most once.
    [[nodiscard]] Path FindPath(const GridGraph& grid, Vector2 start, Vector2 end);

private:
    // Grid path as node indices from start to goal; empty when unreachable.
    void Search(const GridGraph& grid, int start, int goal, std::vector<int>& out);
    void Smooth(const GridGraph& grid, std::vector<Vector2>& points) const;

    struct OpenEntry {
        std::uint32_t f;
        std::uint32_t h;
        int node;
    };

    static constexpr std::size_t MaxFound = 4096;
    float m_SnapDistance = 2.0f;
    bool m_Smoothing = true;
    std::vector<std::uint32_t> m_Cost;
    std::vector<int> m_Parent;
    std::vector<std::uint32_t> m_Visit;
    std::vector<std::uint8_t> m_Closed;
    std::vector<OpenEntry> m_Open;
    std::uint32_t m_Generation = 0;
    // Node paths found on the grid revision m_Found is for, by (start << 32 | goal):
    // trainees walk the same few trips over and over, and a search gives the same
    // path for the same ends on the same grid.
    std::unordered_map<std::uint64_t, std::vector<int>> m_Found;
    const GridGraph* m_FoundGrid = nullptr;
    std::uint64_t m_FoundRevision = 0;
};

}  // namespace Korvath::Engine
