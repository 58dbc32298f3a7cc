/*
 * Shows a long vertical list with only enough row nodes to fill the view. The scroll offset gives
 * a range of indices; UpdateRows moves rows outside it to a pool and takes rows from there, or
 * creates them, for indices that come in. Initialize supplies the content and callbacks that the
 * rest works with, and Tick repeats the update as the list scrolls. Since callbacks can destroy
 * the list, UpdateRows and Bind report whether it still exists.
 */
#include "engine/ui/LoopListView.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Korvath::Engine {

// Scroll() dereferences its lookup unchecked, so the ScrollRect has to be there from the start.
void LoopListView::OnAttach() {
    if (GetNode().GetComponent<RectTransform>() == nullptr) GetNode().AddComponent<RectTransform>();
    if (GetNode().GetComponent<ScrollRect>() == nullptr) GetNode().AddComponent<ScrollRect>();
}

ScrollRect& LoopListView::Scroll() const { return *GetNode().GetComponent<ScrollRect>(); }

void LoopListView::Initialize(RectTransform& content, LoopListRows rows, LoopListLayout layout) {
    // Runs before the callbacks are replaced, so rows still shown go to the old recycle callback.
    RecycleAll();
    m_Content = content.GetNode().Handle();
    m_Rows = std::move(rows);
    m_Layout = layout;
    ScrollRect& scroll = Scroll();
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);
    scroll.SetContent(&content);
    // With pivot and anchors at the top, a growing list extends downwards, and the content's y
    // position equals the distance scrolled.
    content.SetPivot({0.5f, 1});
    content.SetAnchors({0, 1}, {1, 1});
    content.SetAnchoredPosition({0, 0});
    ResizeContent();
}

float LoopListView::ViewHeight() const {
    const RectTransform* view = Scroll().Viewport();
    return view != nullptr ? view->GetRect().height : 0;
}

float LoopListView::ScrollOffset() const { return Scroll().ContentPosition().y; }

float LoopListView::MaxScrollOffset() const {
    const RectTransform* content = Scroll().Content();
    return content != nullptr ? std::max(0.0f, content->GetRect().height - ViewHeight()) : 0;
}

void LoopListView::SetScrollOffset(float offset) { Scroll().SetContentPosition({0, offset}); }

void LoopListView::ResizeContent() {
    RectTransform* content = Scroll().Content();
    if (content == nullptr) return;
    // Spacing lies only between rows: 3 rows of 40 with spacing 10 take 120 + 20 = 140. The max
    // keeps an empty list from counting a negative gap.
    const float rows = m_Count * m_Layout.itemHeight + std::max(0, m_Count - 1) * m_Layout.spacing;
    content->SetSizeDelta({0, m_Layout.paddingTop + rows + m_Layout.paddingBottom});
}

void LoopListView::RecycleAll() {
    // The map is emptied before any recycle callback runs, so a callback that asks for a shown row
    // finds none.
    const auto shown = std::move(m_Shown);
    m_Shown.clear();
    for (const auto& [index, handle] : shown) {
        Node* row = handle.Get();
        if (row == nullptr) continue;
        row->SetActive(false);
        m_Pool.push_back(handle);
        if (m_Rows.recycle) m_Rows.recycle(*row);
    }
}

// Without a reset, rows that stay in range are not bound again; changed data needs
// RefreshAllShownItem. A reset recycles them all, so UpdateRows binds each afresh. The content is
// resized first because MaxScrollOffset reads its height.
void LoopListView::SetListItemCount(int count, bool resetPosition) {
    m_Count = std::max(0, count);
    ResizeContent();
    if (resetPosition) {
        StopMovement();
        SetScrollOffset(0);
        RecycleAll();
    } else if (ScrollOffset() > MaxScrollOffset()) {
        // A shorter list would otherwise spring back through empty space.
        StopMovement();
        SetScrollOffset(MaxScrollOffset());
    }
    UpdateRows();
}

void LoopListView::RefreshAllShownItem() {
    // Walks a copy because a bind callback may change the shown rows, and stops once Bind reports
    // the list gone.
    const auto shown = m_Shown;
    for (const auto& [index, handle] : shown)
        if (Node* row = handle.Get(); row != nullptr && !Bind(*row, index)) return;
}

void LoopListView::Refill() { SetListItemCount(m_Count, true); }

void LoopListView::Clear() {
    StopMovement();
    // Rows are deactivated and pooled, not destroyed, so a later fill can reuse them.
    RecycleAll();
    m_Count = 0;
    ResizeContent();
    SetScrollOffset(0);
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
    StopMovement();
    // The offset leaves the row that far below the top of the view: index 5 with a pitch of 50,
    // padding 10 and offset 20 gives 10 + 250 - 20 = 240. Near the end the clamp wins and the row
    // sits lower.
    const float target = m_Layout.paddingTop + std::clamp(index, 0, std::max(0, m_Count - 1)) * Pitch() - offset;
    SetScrollOffset(std::clamp(target, 0.0f, MaxScrollOffset()));
    UpdateRows();
}

void LoopListView::ScrollToItem(int index, float speed) {
    // Must come before the flag is set below, because it clears that flag. The movement itself
    // happens in Tick, towards a target that is not recomputed if the count changes.
    StopMovement();
    m_ScrollTarget = std::clamp(m_Layout.paddingTop + std::clamp(index, 0, std::max(0, m_Count - 1)) * Pitch(), 0.0f,
                                MaxScrollOffset());
    m_ScrollSpeed = std::max(0.0f, speed);
    m_ScrollingToItem = true;
}

void LoopListView::StopMovement() {
    m_ScrollingToItem = false;
    if (GetNode().GetComponent<ScrollRect>() != nullptr) Scroll().StopMovement();
}

RectTransform* LoopListView::Content() const { return Scroll().Content(); }

Node* LoopListView::ShownRow(int index) const {
    const auto it = m_Shown.find(index);
    return it != m_Shown.end() ? it->second.Get() : nullptr;
}

bool LoopListView::Bind(Node& row, int index) {
    if (!m_Rows.bind) return true;
    // The handle is taken before the callback and kept on the stack, so it can still be asked
    // afterwards whether the list's node exists.
    const NodeHandle self = GetNode().Handle();
    m_Rows.bind(row, index);
    return static_cast<bool>(self);
}

// Returns false when a callback destroyed the list, after which the caller must not touch its
// members. True does not mean that every row was made.
bool LoopListView::UpdateRows() {
    RectTransform* content = Scroll().Content();
    if (content == nullptr) return true;
    int first = 0, last = -1;
    if (m_Count > 0 && Pitch() > 0) {
        // With offset 120, padding 10, pitch 50 and a view of 200, top is 110 and bottom 310. That
        // gives rows 1 to 7, of which 2 to 6 are visible.
        const float top = std::max(0.0f, ScrollOffset()) - m_Layout.paddingTop;
        const float bottom = ScrollOffset() + ViewHeight() - m_Layout.paddingTop;
        // One spare row on each side hides the swap while a fast fling moves on.
        first = std::max(0, static_cast<int>(std::floor(top / Pitch())) - 1);
        last = std::min(m_Count - 1, static_cast<int>(std::ceil(bottom / Pitch())));
    }
    // Rows leaving the range are pooled first, so the loop below can reuse them in the same pass.
    for (auto it = m_Shown.begin(); it != m_Shown.end();) {
        Node* row = it->second.Get();
        if (row != nullptr && it->first >= first && it->first <= last) { ++it; continue; }
        const NodeHandle handle = it->second;
        it = m_Shown.erase(it);
        if (row == nullptr) continue;
        row->SetActive(false);
        m_Pool.push_back(handle);
        if (m_Rows.recycle) {
            const NodeHandle self = GetNode().Handle();
            m_Rows.recycle(*row);
            if (!self) return false;
        }
    }
    for (int index = first; index <= last; ++index) {
        if (m_Shown.contains(index)) continue;
        Node* row = nullptr;
        // Pooled nodes may have been destroyed meanwhile, so dead handles are dropped until a live
        // one turns up.
        while (row == nullptr && !m_Pool.empty()) {
            row = m_Pool.back().Get();
            m_Pool.pop_back();
        }
        if (row == nullptr) {
            if (!m_Rows.create) return true;
            std::unique_ptr<Node> made = m_Rows.create();
            if (!made) return true;
            row = &content->GetNode().AddChild(std::move(made));
            if (row->GetComponent<RectTransform>() == nullptr) row->AddComponent<RectTransform>();
            ++m_Created;
            if (m_Layout.itemHeight <= 0) {
                m_Layout.itemHeight = row->GetComponent<RectTransform>()->SizeDelta().y;
                ResizeContent();
            }
            if (m_Rows.init) {
                const NodeHandle self = GetNode().Handle();
                m_Rows.init(*row);
                if (!self) return false;
            }
        }
        auto* rt = row->GetComponent<RectTransform>();
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, m_Layout.itemHeight});
        // Rows hang down from the content's top, hence the minus: index 3 with padding 10 and
        // pitch 50 sits at -160.
        rt->SetAnchoredPosition({0, -(m_Layout.paddingTop + index * Pitch())});
        row->SetActive(true);
        // Recorded before Bind, so the callback can already find this row through ShownRow.
        m_Shown[index] = row->Handle();
        if (!Bind(*row, index)) return false;
    }
    return true;
}

void LoopListView::Tick(float deltaSeconds) {
    if (m_ScrollingToItem) {
        // A finger on the list takes over and ends the automatic scroll for good.
        if (Scroll().IsDragging()) {
            m_ScrollingToItem = false;
        } else {
            const float next = Mathf::MoveTowards(ScrollOffset(), m_ScrollTarget, m_ScrollSpeed * deltaSeconds);
            SetScrollOffset(next);
            if (next == m_ScrollTarget) m_ScrollingToItem = false;
        }
    }
    // Stays last, because a callback in it may destroy the list.
    UpdateRows();
}

// EventSystem::Update gathers the lists to tick from here, so a disabled one is left out.
void LoopListView::OnDisable() { s_Enabled.Remove(this); }

}  // namespace Korvath::Engine
