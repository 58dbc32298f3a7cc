/*
 * Places canvases in the hierarchy, derives their draw order and turns a root canvas's subtree
 * into draw commands. Parent lookups drive the rest: the root decides between screen and world
 * space, and the nearest overriding canvas supplies the order. Enabled canvases share one static
 * list, which SetScreen uses to lay root overlays out again after storing the new fit.
 */
#include "engine/ui/Canvas.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"

#include <algorithm>

namespace Korvath::Engine {

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    m_RenderMode = mode;
    if (auto* rt = GetNode().GetComponent<RectTransform>()) rt->RefreshLayout();
}

// The search starts at the parent node because GetComponentInParent also looks at the node it is
// called on and would find this canvas.
Canvas* Canvas::ParentCanvas() const {
    const Node* parent = GetNode().Parent();
    return parent != nullptr ? parent->GetComponentInParent<Canvas>() : nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* p = c->ParentCanvas()) c = p;
    return *c;
}

// Climbs until a canvas overrides sorting or has no parent, so a root is returned even with its
// override flag off.
const Canvas& Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->m_OverrideSorting) {
        const Canvas* p = c->ParentCanvas();
        if (p == nullptr) break;
        c = p;
    }
    return *c;
}

SortKey Canvas::MakeSortKey() const {
    const Canvas& sorting = SortingCanvas();
    SortKey key;
    // Space comes from the root's render mode, so a nested canvas's own mode has no effect here.
    key.space = IsScreenSpace() ? 1 : 0;
    key.sortingLayer = key.space == 1 ? 0 : SortingLayers::IdOf(sorting.m_SortingLayer);
    key.order = sorting.m_SortingOrder;
    if (key.space == 0) key.depth = sorting.GetNode().Position().z;
    return key;
}

Canvas* Canvas::Of(const Node& node) { return node.GetComponentInParent<Canvas>(); }

Affine2D Canvas::ToCanvasSpace(const Node& node) {
    const Canvas* canvas = Of(node);
    if (canvas == nullptr || !canvas->IsScreenSpace()) return node.WorldMatrix();
    // Screen space starts at the root canvas: whatever holds it (the UI root of
    // the form manager) does not move the screen.
    const Node* root = &canvas->RootCanvas().GetNode();
    Affine2D m;
    // Stops short of the root, whose local matrix is applied once in the return; for the root
    // itself the loop does not run.
    for (const Node* n = &node; n != root && n != nullptr; n = n->Parent()) m = n->LocalMatrix() * m;
    return root->LocalMatrix() * m;
}

void Canvas::SetScreen(const ScreenFit& fit) {
    Screen::Set(fit);
    // Disabled canvases are not in this list; they catch up in OnEnable. A layout refresh must not
    // enable or disable a canvas, as that would change the vector during the loop.
    for (Canvas* c : s_Enabled)
        if (c->IsRootOverlay())
            if (auto* rt = c->GetNode().GetComponent<RectTransform>()) rt->RefreshLayout();
}

void Canvas::CollectDraw(DrawList& list) const {
    if (ParentCanvas() != nullptr) return;
    WalkCanvas(*this, [&](const Graphic& graphic, const CanvasWalkState& state) {
        GraphicDrawContext context;
        context.color = graphic.GetColor() * graphic.Tint();
        // Graphic, tint and group alpha multiply: 0.8 * 1 * 0.5 gives 0.4.
        context.color.a *= state.alpha;
        if (context.color.a <= 0) return;
        if (state.clip) {
            // A zero-sized clip would read as "no clip" downstream: it hides everything.
            if (state.clip->width <= 0 || state.clip->height <= 0) return;
            context.clip = *state.clip;
        }
        context.key = state.key;
        context.lit = state.lit;
        context.toSpace = state.toSpace;
        graphic.Emit(list, context);
    }, [&](const Component& component, const CanvasWalkState& state) {
        const auto* particles = component.As<ParticleSystem>();
        if (particles == nullptr || !IsScreenSpace()) return;
        // Masks that do not overlap intersect to zero width or height, so this must return before
        // value_or passes an empty Rect to mean unclipped.
        if (state.clip && (state.clip->width <= 0 || state.clip->height <= 0)) return;
        particles->CollectDrawOnCanvas(list, state.key, state.toSpace, state.clip.value_or(Rect{}), state.alpha);
    });
}

void Canvas::OnAttach() {
    if (GetNode().GetComponent<RectTransform>() == nullptr) GetNode().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    s_Enabled.push_back(this);
    // The screen may have changed shape while this canvas was hidden.
    if (IsRootOverlay())
        if (auto* rt = GetNode().GetComponent<RectTransform>()) rt->RefreshLayout();
}

void Canvas::OnDisable() { std::erase(s_Enabled, this); }

// Erasing a pointer that OnDisable already removed does nothing, so both may run.
void Canvas::OnDestroy() { std::erase(s_Enabled, this); }

void Canvas::LoadFromJson(const nlohmann::json& json) {
    // Reads go into locals seeded with the current values, so a read that throws leaves the canvas
    // unchanged.
    CanvasRenderMode mode = m_RenderMode;
    int order = m_SortingOrder;
    bool overrideSorting = m_OverrideSorting;
    std::string layer = m_SortingLayer;
    UiJson::ReadEnum(json, "Canvas", "renderMode", mode,
                     {{"Overlay", CanvasRenderMode::ScreenSpaceOverlay}, {"World", CanvasRenderMode::WorldSpace}});
    UiJson::Read(json, "Canvas", "sortingOrder", order);
    UiJson::Read(json, "Canvas", "overrideSorting", overrideSorting);
    UiJson::Read(json, "Canvas", "sortingLayer", layer);
    m_SortingOrder = order;
    m_OverrideSorting = overrideSorting;
    m_SortingLayer = std::move(layer);
    // Goes last because it also refreshes the layout.
    SetRenderMode(mode);
}

}  // namespace Korvath::Engine
