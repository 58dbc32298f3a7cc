// The root of a piece of UI and the unit of UI draw order. A screen-space
// overlay canvas lays its children out in design pixels over the whole screen
// and draws unlit above the world; a world canvas (bars above characters) lives
// in world units and is lit like the scene. Nested canvases draw with their
// parent's order unless they override sorting (forms do, and the form manager
// sets their sorting orders when depths change).
//
// A root overlay canvas spans the whole screen of ScreenFit (1080 wide on a
// screen taller than 9:16, 1920 high on a wider one), so stretched layouts fill
// the real screen and nothing is cut off.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/ScreenFit.h"
#include "engine/scene/Affine2D.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Korvath::Engine {

class Node;

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Drawable {
public:
    [[nodiscard]] CanvasRenderMode RenderMode() const { return m_RenderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    [[nodiscard]] int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    [[nodiscard]] bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    // Sorting layer of world canvases, by name (screen canvases are above the world anyway).
    [[nodiscard]] const std::string& SortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(std::string layer) { m_SortingLayer = std::move(layer); }

    // Nearest canvas above this one, or null.
    [[nodiscard]] Canvas* ParentCanvas() const;
    [[nodiscard]] const Canvas& RootCanvas() const;
    // The canvas whose order this one draws with: itself when it is a root or overrides sorting.
    [[nodiscard]] const Canvas& SortingCanvas() const;
    [[nodiscard]] bool IsScreenSpace() const { return RootCanvas().m_RenderMode == CanvasRenderMode::ScreenSpaceOverlay; }
    [[nodiscard]] bool IsRootOverlay() const { return ParentCanvas() == nullptr && m_RenderMode == CanvasRenderMode::ScreenSpaceOverlay; }
    [[nodiscard]] SortKey MakeSortKey() const;

    // Nearest canvas at or above the node, or null when the node is not UI.
    [[nodiscard]] static Canvas* Of(const Node& node);
    // The node's transform into its canvas's drawing space: design pixels for
    // screen canvases, world units for world canvases.
    [[nodiscard]] static Affine2D ToCanvasSpace(const Node& node);

    [[nodiscard]] static Vector2 ScreenSize() { return Screen::Size(); }
    // Makes fit the current screen and lays every root overlay canvas out again.
    static void SetScreen(const ScreenFit& fit);
    // Canvases that are active and enabled, in the order they became so.
    [[nodiscard]] static const std::vector<Canvas*>& Enabled() { return s_Enabled; }

    // A root canvas draws every graphic below it (nested canvases draw nothing
    // themselves: their root draws them with their order).
    void CollectDraw(DrawList& list) const override;

    // Fields: renderMode ("Overlay" | "World"), sortingOrder, overrideSorting, sortingLayer.
    void LoadFromJson(const nlohmann::json& json);

protected:
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    std::string m_SortingLayer = "Default";

    static inline std::vector<Canvas*> s_Enabled;
};

}  // namespace Korvath::Engine
