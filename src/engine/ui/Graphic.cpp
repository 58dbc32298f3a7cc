#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Korvath::Engine {

void Graphic::OnAttach() {
    if (GetNode().GetComponent<RectTransform>() == nullptr) GetNode().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const { return *GetNode().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 canvasPoint) const {
    const Vector2 local = Canvas::ToCanvasSpace(GetNode()).Inverse().Apply(canvasPoint);
    if (!GetRectTransform().GetRect().Contains(local)) return false;
    const auto clip = RectMask::ClipOf(GetNode());
    return !clip || (clip->width > 0 && clip->height > 0 && clip->Contains(canvasPoint));
}

void Graphic::CollectDraw(DrawList& list) const {
    const Canvas* canvas = Canvas::Of(GetNode());
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return;
    GraphicDrawContext context;
    context.color = m_Color * m_Tint;
    context.color.a *= CanvasGroup::EffectiveAlpha(GetNode());
    if (context.color.a <= 0) return;
    if (const auto clip = RectMask::ClipOf(GetNode())) {
        // A zero-sized clip would read as "no clip" downstream: it hides everything.
        if (clip->width <= 0 || clip->height <= 0) return;
        context.clip = *clip;
    }
    context.key = canvas->MakeSortKey();
    context.lit = !canvas->IsScreenSpace();
    context.toSpace = Canvas::ToCanvasSpace(GetNode());
    Emit(list, context);
}

}  // namespace Korvath::Engine
