// A list of callbacks that UI elements raise (a button's click, a list's row
// binding). A callback stays on while the subscription Add returned lives. Raising
// works on a copy, so a listener may add or remove listeners, or destroy the
// element that raised it, while the others still run.
#pragma once

#include "engine/core/Subscription.h"

#include <functional>
#include <utility>
#include <vector>

namespace Korvath::Engine {

template <typename... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;
    Listeners() = default;
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    [[nodiscard]] Subscription Add(Callback callback) {
        m_Items.emplace_back(++m_LastId, std::move(callback));
        return m_Anchor.template Make<&Listeners::Remove>(*this, m_LastId);
    }
    [[nodiscard]] bool Empty() const { return m_Items.empty(); }
    // Must be the raiser's last use of itself: a listener may have destroyed it.
    void Invoke(Args... args) const {
        const auto copy = m_Items;
        for (const auto& item : copy) item.second(args...);
    }

private:
    void Remove(int id) { std::erase_if(m_Items, [id](const auto& item) { return item.first == id; }); }

    std::vector<std::pair<int, Callback>> m_Items;
    int m_LastId = 0;
    SubscriptionAnchor m_Anchor;
};

}  // namespace Korvath::Engine
