// Small builders shared by the UI tests: a screen canvas and boxes in it.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <vector>

namespace Korvath::Engine::UiTest {

inline std::unique_ptr<Node> MakeScreenCanvas(int sortingOrder = 0, const char* name = "Canvas") {
    auto root = std::make_unique<Node>(name);
    root->AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

// A child with an image covering rect (bottom-left corner and size in the parent's space,
// anchored at the parent's bottom-left).
inline Node& AddBox(Node& parent, const char* name, Rect rect) {
    Node& node = parent.CreateChild(name);
    auto& rt = node.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({rect.width, rect.height});
    rt.SetAnchoredPosition({rect.x, rect.y});
    node.AddComponent<Image>();
    return node;
}

// Keeps listeners on for as long as their node lives, as a screen keeps its buttons'.
struct HeldListeners final : Component {
    std::vector<Subscription> held;
};
inline void Hold(Node& node, Subscription listening) {
    auto* holder = node.GetComponent<HeldListeners>();
    if (holder == nullptr) holder = &node.AddComponent<HeldListeners>();
    holder->held.push_back(std::move(listening));
}

inline Touch Finger(TouchPhase phase, Vector2 position, int id = 0) { return Touch{id, position, {}, phase}; }

// Presses at `from`, moves through `path`, releases at the last point.
inline void Gesture(EventSystem& events, Vector2 from, const std::vector<Vector2>& path) {
    const Touch down = Finger(TouchPhase::Began, from);
    events.Process({std::span(&down, 1)});
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Touch t = Finger(i + 1 == path.size() ? TouchPhase::Ended : TouchPhase::Moved, path[i]);
        events.Process({std::span(&t, 1)});
    }
}

}  // namespace Korvath::Engine::UiTest
