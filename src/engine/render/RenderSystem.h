// Draws the frame: walks every active Drawable under the world roots (seen
// through the camera, lit by the global light) and the screen roots (design
// pixels, never lit), then the cover, sorts the items by SortKey, and joins
// consecutive items of one texture and one clip into a single backend batch.
//
// The cover is a world-space picture drawn over everything (a start-up screen
// hiding a scene while it is put together): seen through a view of its own that
// keeps the whole design in sight on every screen shape, never lit, faded by
// its alpha. The render system owns it.
#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Korvath::Engine {

class Camera;
class GlobalLight;

struct RenderStats {
    std::size_t items = 0;
    std::size_t batches = 0;
};

// An item's place in the draw order, packed into words compared in turn so that
// sorting compares integers (made in RenderSystem.cpp).
struct DrawOrderKey {
    std::uint64_t layer, depth, within;
    std::uint32_t item;
    bool operator<(const DrawOrderKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (depth != o.depth) return depth < o.depth;
        return within < o.within;
    }
};

class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend) : m_Backend(backend) {}

    // Roots are held weakly: a destroyed root simply stops being drawn.
    void AddWorldRoot(Node& root) { m_WorldRoots.push_back(root.Handle()); }
    void AddScreenRoot(Node& root) { m_ScreenRoots.push_back(root.Handle()); }
    void RemoveRoot(const Node& root);
    // The screen roots still alive, in the order they were added (drawn bottom to top).
    [[nodiscard]] std::vector<Node*> ScreenRoots() const {
        std::vector<Node*> roots;
        for (const NodeHandle& h : m_ScreenRoots)
            if (Node* n = h.Get()) roots.push_back(n);
        return roots;
    }
    // The camera component is looked up on its node every frame; with none (or
    // once its node is gone) the view is the default one centred on the origin.
    void SetCamera(Node* cameraNode) { m_Camera = cameraNode != nullptr ? cameraNode->Handle() : NodeHandle{}; }
    // The node drawn through, or null once it is gone.
    [[nodiscard]] Node* CameraNode() const { return m_Camera.Get(); }
    void SetClearColor(const Color& color) { m_ClearColor = color; }

    void SetCover(std::unique_ptr<Node> root) { m_Cover = std::move(root); m_CoverAlpha = 1; }
    [[nodiscard]] Node* Cover() const { return m_Cover.get(); }
    void SetCoverAlpha(float alpha) { m_CoverAlpha = alpha; }
    [[nodiscard]] float CoverAlpha() const { return m_CoverAlpha; }
    void ClearCover() { m_Cover.reset(); }

    void Render();
    [[nodiscard]] const RenderStats& Stats() const { return m_Stats; }
    [[nodiscard]] RenderBackend& Backend() const { return m_Backend; }

private:
    void Collect(Node& node, std::int16_t space);
    void Submit();

    RenderBackend& m_Backend;
    std::vector<NodeHandle> m_WorldRoots, m_ScreenRoots;
    NodeHandle m_Camera;
    std::unique_ptr<Node> m_Cover;
    float m_CoverAlpha = 1;
    Color m_ClearColor = Color::Black();
    const GlobalLight* m_Light = nullptr;  // valid during one Render() only
    DrawList m_List;
    std::vector<DrawOrderKey> m_Order;
    std::unordered_map<std::uint32_t, std::uint32_t> m_GroupUnits;
    std::vector<BatchVertex> m_Vertices;
    std::vector<int> m_Indices;
    RenderStats m_Stats;
};

}  // namespace Korvath::Engine
