// The components of one class that are active and enabled, in the order they
// became so, for the system that updates them every frame: it walks this list
// instead of the whole tree. A class keeps one as a static member, adds itself in
// OnEnable and removes itself in OnDisable and OnDestroy (a destroyed node does
// not disable its components first).
//
// ForEach visits the members present when it starts. A member removed during the
// visit (disabled, or destroyed by an event handler) is skipped from then on; one
// added during it waits for the next visit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Korvath::Engine {

template <typename T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(m_Items.begin(), m_Items.end(), item) == m_Items.end()) m_Items.push_back(item);
    }
    void Remove(T* item) {
        const auto it = std::find(m_Items.begin(), m_Items.end(), item);
        if (it == m_Items.end()) return;
        if (m_Visiting > 0) {
            *it = nullptr;  // compacted once the outermost visit ends
            m_HasHoles = true;
        } else {
            m_Items.erase(it);
        }
    }

    template <typename F>
    void ForEach(F&& f) {
        const std::size_t count = m_Items.size();
        ++m_Visiting;
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = m_Items[i]) f(*item);
        if (--m_Visiting == 0 && m_HasHoles) {
            std::erase(m_Items, nullptr);
            m_HasHoles = false;
        }
    }

    [[nodiscard]] std::size_t Size() const { return m_Items.size(); }

private:
    std::vector<T*> m_Items;
    int m_Visiting = 0;
    bool m_HasHoles = false;
};

}  // namespace Korvath::Engine
