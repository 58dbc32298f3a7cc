#include "engine/ui/EventSystem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayout.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

namespace {

template <typename I>
I* HandlerOn(const Node* node) {
    if (node == nullptr) return nullptr;
    for (const auto& c : node->Components())
        if (auto* h = c->template As<I>(); h != nullptr && c->IsActiveAndEnabled()) return h;
    return nullptr;
}

// Nearest node at or above `from` with a handler of that kind.
template <typename I>
Node* FindHandler(Node* from) {
    for (Node* n = from; n != nullptr; n = n->Parent())
        if (HandlerOn<I>(n) != nullptr) return n;
    return nullptr;
}

NodeHandle HandleOf(Node* node) { return node != nullptr ? node->Handle() : NodeHandle{}; }

// Every handler of that kind on the node hears the event (a button and a
// long-press widget beside it both see the press). Each is looked up again at
// call time: an earlier handler may have destroyed it or the node.
template <typename I, typename F>
void Send(const NodeHandle& target, F&& f) {
    for (std::size_t i = 0;; ++i) {
        const Node* node = target.Get();
        if (node == nullptr || i >= node->Components().size()) return;
        Component* c = node->Components()[i].get();
        if (auto* h = c->template As<I>(); h != nullptr && c->IsActiveAndEnabled()) f(*h);
    }
}

}  // namespace

std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 screenPoint) {
    struct Ranked {
        RaycastHit hit;
        std::size_t canvasIndex;
        int sequence;
    };
    std::vector<Ranked> ranked;
    const auto& canvases = Canvas::Enabled();
    for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
        const Canvas& canvas = *canvases[ci];
        if (!canvas.IsRootOverlay()) continue;
        WalkCanvas(canvas, [&](const Graphic& graphic, const CanvasWalkState& state) {
            if (!graphic.RaycastTarget() || !state.blocksRaycasts) return;
            if (state.clip && !state.clip->Contains(screenPoint)) return;
            // A panel scaled to nothing (popping in from zero) covers no point at all.
            const Affine2D& m = state.toSpace;
            if (std::fabs(m.a * m.d - m.b * m.c) < 1e-8f) return;
            const Vector2 local = m.Inverse().Apply(screenPoint);
            if (!graphic.GetRectTransform().GetRect().Contains(local)) return;
            ranked.push_back({{const_cast<Graphic*>(&graphic), state.key.order}, ci, state.sequence});
        });
    }
    // Higher sorting order on top; between equal orders the canvas enabled later;
    // inside a canvas the graphic drawn later.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.canvasIndex != b.canvasIndex) return a.canvasIndex > b.canvasIndex;
        return a.sequence > b.sequence;
    });
    std::vector<RaycastHit> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) out.push_back(r.hit);
    return out;
}

Node* EventSystem::Raycast(Vector2 screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front().graphic->GetNode();
}

bool EventSystem::IsDragging() const {
    return std::any_of(m_Pointers.begin(), m_Pointers.end(), [](const auto& p) { return p.second.data.dragging; });
}

void EventSystem::Process(const PointerFrame& frame) {
    m_BackKeyHeld = frame.backKeyHeld;
    for (const Touch& touch : frame.touches) {
        auto it = m_Pointers.find(touch.fingerId);
        if (touch.phase == TouchPhase::Began) {
            if (it != m_Pointers.end()) {
                End(it->second, touch, true);
                m_Pointers.erase(it);
            }
            Begin(touch);
            continue;
        }
        if (it == m_Pointers.end()) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            PointerState state = std::move(it->second);
            m_Pointers.erase(it);
            End(state, touch, touch.phase == TouchPhase::Canceled);
        } else {
            Move(it->second, touch);
        }
    }
    // A finger the input layer no longer reports has been lost, not lifted.
    for (auto it = m_Pointers.begin(); it != m_Pointers.end();) {
        const bool present = std::any_of(frame.touches.begin(), frame.touches.end(),
                                         [&](const Touch& t) { return t.fingerId == it->first; });
        if (present) { ++it; continue; }
        PointerState state = std::move(it->second);
        it = m_Pointers.erase(it);
        End(state, Touch{state.data.fingerId, state.data.position, {}, TouchPhase::Canceled}, true);
    }
    if (frame.scrollDelta.x != 0 || frame.scrollDelta.y != 0) {
        PointerEventData data;
        data.position = frame.pointerPosition;
        data.scrollDelta = frame.scrollDelta;
        Send<IScrollHandler>(HandleOf(FindHandler<IScrollHandler>(Raycast(frame.pointerPosition))),
                             [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::Begin(const Touch& touch) {
    PointerState& state = m_Pointers[touch.fingerId];
    Node* hit = Raycast(touch.position);
    state.data.fingerId = touch.fingerId;
    state.data.position = state.data.pressPosition = touch.position;
    state.data.delta = touch.deltaPosition;
    state.data.pressed = HandleOf(hit);
    state.over = HandleOf(hit);
    state.recognizer.Press(touch.position);
    state.click = HandleOf(FindHandler<IPointerClickHandler>(hit));
    state.drag = HandleOf(FindHandler<IDragHandler>(hit));
    Node* down = FindHandler<IPointerDownHandler>(hit);
    state.press = down != nullptr ? HandleOf(down) : state.click;
    // Copies: a handler may end this finger's UI, never this state.
    const PointerEventData data = state.data;
    const NodeHandle drag = state.drag, press = down != nullptr ? state.press : NodeHandle{};
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnInitializePotentialDrag(data); });
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::UpdateOver(PointerState& state, Node* hit) {
    if (hit == state.over.Get()) return;
    const NodeHandle oldExit = HandleOf(FindHandler<IPointerExitHandler>(state.over.Get()));
    const Node* newExit = FindHandler<IPointerExitHandler>(hit);
    state.over = HandleOf(hit);
    if (oldExit.Get() != nullptr && oldExit.Get() != newExit) {
        const PointerEventData data = state.data;
        Send<IPointerExitHandler>(oldExit, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
}

void EventSystem::Move(PointerState& state, const Touch& touch) {
    state.data.delta = touch.position - state.data.position;
    state.data.position = touch.position;
    UpdateOver(state, Raycast(touch.position));
    const bool strayed = state.recognizer.Move(touch.position);
    if (strayed && state.drag.Get() != nullptr) {
        state.data.dragging = true;
        const PointerEventData data = state.data;
        Send<IDragHandler>(state.drag, [&](IDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the finger over: the pressed element is released without a click.
        if (state.press.Get() != state.drag.Get()) {
            const NodeHandle press = state.press;
            state.press = {};
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
    }
    if (state.data.dragging) {
        const PointerEventData data = state.data;
        Send<IDragHandler>(state.drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::End(PointerState& state, const Touch& touch, bool canceled) {
    state.data.delta = touch.position - state.data.position;
    state.data.position = touch.position;
    const bool isClick = state.recognizer.Release(touch.position) && !canceled;
    Node* hit = Raycast(touch.position);
    const PointerEventData data = state.data;
    Send<IPointerUpHandler>(state.press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (isClick && state.click.Get() != nullptr && FindHandler<IPointerClickHandler>(hit) == state.click.Get())
        Send<IPointerClickHandler>(state.click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (state.data.dragging) Send<IDragHandler>(state.drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
    // The finger is gone, so it is over nothing any more.
    Send<IPointerExitHandler>(HandleOf(FindHandler<IPointerExitHandler>(state.over.Get())),
                              [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
}

namespace {

// Active, and below an enabled canvas: only what a canvas draws takes part.
bool OnEnabledCanvas(const Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    for (const Node* n = &node; n != nullptr; n = n->Parent())
        if (const auto* canvas = n->GetComponent<Canvas>(); canvas != nullptr && canvas->IsEnabled()) return true;
    return false;
}

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) ++depth;
    return depth;
}

// Handles to the listed components that take part, taken before any is ticked: a
// tick may destroy other elements.
template <typename T>
std::vector<NodeHandle> Taking(EnabledList<T>& list) {
    std::vector<NodeHandle> handles;
    list.ForEach([&](T& item) {
        if (OnEnabledCanvas(item.GetNode())) handles.push_back(item.GetNode().Handle());
    });
    return handles;
}

}  // namespace

void EventSystem::Update(float deltaSeconds, bool seen) {
    // Layouts first, so scroll views clamp against this frame's content size.
    // Deepest first: a nested list settles before the list that holds it.
    std::vector<std::pair<int, VerticalLayout*>> layouts;
    VerticalLayout::Enabled().ForEach([&](VerticalLayout& layout) {
        if (OnEnabledCanvas(layout.GetNode())) layouts.emplace_back(Depth(layout.GetNode()), &layout);
    });
    std::stable_sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::vector<NodeHandle> scrolls = Taking(ScrollRect::Enabled());
    const std::vector<NodeHandle> lists = Taking(LoopListView::Enabled());
    for (const auto& [depth, layout] : layouts) layout->Arrange();
    for (const NodeHandle& h : scrolls)
        if (auto* s = HandlerOn<ScrollRect>(h.Get())) s->Tick(deltaSeconds);
    // Lists bind rows through game callbacks, which may close the list's form.
    for (const NodeHandle& h : lists)
        if (auto* l = HandlerOn<LoopListView>(h.Get())) l->Tick(deltaSeconds);
    // A button's look is only seen.
    if (!seen) return;
    for (const NodeHandle& h : Taking(Button::Enabled()))
        if (auto* b = HandlerOn<Button>(h.Get())) b->UpdateLook();
}

}  // namespace Korvath::Engine
