// Base of the UI elements that draw (images, texts): a tint colour, whether it
// catches touches, and the shared work of finding its canvas order, canvas-group
// alpha, clip rectangle and transform into canvas space before a subclass emits
// its geometry. Graphics draw in hierarchy order inside their canvas.
#pragma once

#include "engine/render/Drawable.h"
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

class Graphic : public Drawable {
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

    // True when the point (canvas space) is inside this rectangle and its clip.
    [[nodiscard]] bool HitTest(Vector2 canvasPoint) const;

    void CollectDraw(DrawList& list) const final;

protected:
    void OnAttach() override;
    // Adds this graphic's items; called only when something of it is visible.
    virtual void Emit(DrawList& list, const GraphicDrawContext& context) const = 0;

private:
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_RaycastTarget = true;
};

}  // namespace Korvath::Engine
