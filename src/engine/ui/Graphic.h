// Base of the UI elements that draw (images, texts): a colour, a state tint,
// and whether it catches touches. Graphics are drawn by their root canvas, which
// walks its tree once and hands each graphic its canvas order, canvas-group
// alpha, clip rectangle and transform into canvas space; they draw in hierarchy
// order inside their canvas.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Affine2D.h"

namespace Korvath::Engine {

class RectTransform;

struct GraphicDrawContext {
    SortKey key;
    Affine2D toSpace;  // local → canvas space (design pixels or world units)
    Color color;       // the graphic's colour with the canvas groups' alpha applied
    bool lit = false;
    Rect clip;         // canvas space; width 0 = none
};

class Graphic : public Component {
public:
    [[nodiscard]] const Color& GetColor() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    // Alpha alone: what fades and tweens drive.
    [[nodiscard]] float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }
    // A second colour multiplied in, owned by whatever shows state (a button's tint),
    // so the element's own colour stays the author's.
    [[nodiscard]] const Color& Tint() const { return m_Tint; }
    void SetTint(const Color& tint) { m_Tint = tint; }
    [[nodiscard]] bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    [[nodiscard]] RectTransform& GetRectTransform() const;

    // Adds this graphic's items; the canvas calls it only when something of it is visible.
    virtual void Emit(DrawList& list, const GraphicDrawContext& context) const = 0;

protected:
    void OnAttach() override;

private:
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_RaycastTarget = true;
};

}  // namespace Korvath::Engine
