// A vertical list that shows thousands of items with a handful of rows: only
// the rows in the viewport (plus one on each side) exist; a row that scrolls out
// goes back to a pool and comes back bound to another item. Rows are made by
// the row factory (the framework instantiates the row template), initialised
// once, bound to an item index each time they are shown and told when they are
// recycled. All rows have one height.
//
// It drives the ScrollRect on its node, whose content it sizes and anchors to
// the top of the viewport: content position y is how far the list is scrolled
// down (0 = first item at the top).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Korvath::Engine {

class RectTransform;
class ScrollRect;

struct LoopListRows {
    std::function<std::unique_ptr<Node>()> create;      // a new row from the template
    std::function<void(Node& row)> init;                 // once per created row
    std::function<void(Node& row, int index)> bind;      // each time the row shows item index
    std::function<void(Node& row)> recycle;              // when the row goes back to the pool
};

struct LoopListLayout {
    float itemHeight = 100;  // <= 0: the height of the first row made
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
};

class LoopListView : public Component {
public:
    // The content must be a child of the scroll view's viewport.
    void Initialize(RectTransform& content, LoopListRows rows, LoopListLayout layout = {});

    [[nodiscard]] int ItemCount() const { return m_Count; }
    // Sets the number of items; with resetPosition the list jumps to the top and
    // every row is bound again, otherwise shown rows keep their items.
    void SetListItemCount(int count, bool resetPosition = true);
    // Binds every shown row again (their items' data changed).
    void RefreshAllShownItem();
    // Rebuilds the shown rows from item 0.
    void Refill();
    // Returns every row to the pool and empties the list.
    void Clear();
    // Puts the item at the top of the viewport, offset pixels below its top edge.
    void MovePanelToItemIndex(int index, float offset = 0);
    // Scrolls smoothly until the item is at the top (or the list at its end), at
    // speed design pixels per second; a drag cancels it.
    void ScrollToItem(int index, float speed);
    [[nodiscard]] bool IsScrollingToItem() const { return m_ScrollingToItem; }
    void StopMovement();

    [[nodiscard]] RectTransform* Content() const;
    [[nodiscard]] Node* ShownRow(int index) const;
    [[nodiscard]] int ShownRowCount() const { return static_cast<int>(m_Shown.size()); }
    [[nodiscard]] int CreatedRowCount() const { return m_Created; }
    [[nodiscard]] float ScrollOffset() const;
    [[nodiscard]] float MaxScrollOffset() const;

    // Scripted scrolling and row recycling; called once per frame by the event system.
    void Tick(float deltaSeconds);

    // The list views that are active and enabled, for the event system.
    [[nodiscard]] static EnabledList<LoopListView>& Enabled() { return s_Enabled; }

protected:
    void OnEnable() override { s_Enabled.Add(this); }
    void OnDisable() override;
    void OnDestroy() override { s_Enabled.Remove(this); }
    void OnAttach() override;

private:
    static inline EnabledList<LoopListView> s_Enabled;
    [[nodiscard]] ScrollRect& Scroll() const;
    [[nodiscard]] float Pitch() const { return m_Layout.itemHeight + m_Layout.spacing; }
    [[nodiscard]] float ViewHeight() const;
    void SetScrollOffset(float offset);
    void ResizeContent();
    void RecycleAll();
    // Makes the shown rows match the viewport; false if a callback destroyed this list.
    bool UpdateRows();
    bool Bind(Node& row, int index);

    NodeHandle m_Content;
    LoopListRows m_Rows;
    LoopListLayout m_Layout;
    int m_Count = 0;
    int m_Created = 0;
    std::map<int, NodeHandle> m_Shown;
    std::vector<NodeHandle> m_Pool;
    bool m_ScrollingToItem = false;
    float m_ScrollTarget = 0;
    float m_ScrollSpeed = 0;
};

}  // namespace Korvath::Engine
