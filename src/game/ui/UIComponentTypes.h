// Registers what the screen templates name: the engine's UI toolkit (rect
// transforms, canvases, images with sprites named "Atlas/Sprite", texts with
// localization terms, buttons, scroll views, layouts, tweens) and the game's
// form logics and widgets. Needs the access point (GameEntry) to be set.
#pragma once

namespace Korvath::Framework { class ComponentRegistry; }

namespace Korvath {

void RegisterUIComponentTypes(Framework::ComponentRegistry& registry);

}  // namespace Korvath
