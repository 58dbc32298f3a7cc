/*
 * Gives the node a RectTransform on attach if it has none, which GetRectTransform relies on when
 * dereferencing its lookup.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Korvath::Engine {

void Graphic::OnAttach() {
    if (GetNode().GetComponent<RectTransform>() == nullptr) GetNode().AddComponent<RectTransform>();
}

RectTransform& Graphic::GetRectTransform() const { return *GetNode().GetComponent<RectTransform>(); }

}  // namespace Korvath::Engine
