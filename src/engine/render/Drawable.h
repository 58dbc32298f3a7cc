// A component that puts something on screen. The render system walks the scene
// and the UI roots every frame and asks each active Drawable for its items; the
// backend then sorts and batches them. Sprites, text meshes, particle systems and
// UI graphics are Drawables.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

namespace Korvath::Engine {

class Drawable : public Component {
public:
    // World-space drawables emit vertices in world units; screen-space ones (UI
    // overlay canvases) in design pixels. Called only while IsActiveAndEnabled().
    virtual void CollectDraw(DrawList& list) const = 0;
};

}  // namespace Korvath::Engine
