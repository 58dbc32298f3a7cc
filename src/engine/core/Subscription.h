// A listener on some source (the frame loop, the application's events, a UI
// element's callbacks, the event bus) for as long as this object lives:
// destroying it, resetting it or moving another subscription over it takes the
// listener off. Hold it as a member of the object whose `this` the listener uses,
// so the listener can never outlive what it calls. It may outlive its source.
//
// Every call that adds a listener returns one, and the type is [[nodiscard]]:
// with -Werror=unused-result a dropped subscription does not build, and one thrown
// away with (void) is taken off at once, so the listener never runs.
#pragma once

#include <memory>
#include <utility>

namespace Korvath::Engine {

class [[nodiscard]] Subscription {
public:
    using RemoveFn = void (*)(void* source, int handle);

    Subscription() = default;
    // For sources: `alive` expires with the source, `remove(source, handle)` takes
    // the listener off while it has not.
    Subscription(std::weak_ptr<const void> alive, void* source, int handle, RemoveFn remove) noexcept
        : m_Alive(std::move(alive)), m_Source(source), m_Handle(handle), m_Remove(remove) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : m_Alive(std::move(other.m_Alive)), m_Source(other.m_Source), m_Handle(std::exchange(other.m_Handle, 0)), m_Remove(other.m_Remove) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Alive = std::move(other.m_Alive);
            m_Source = other.m_Source;
            m_Handle = std::exchange(other.m_Handle, 0);
            m_Remove = other.m_Remove;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Takes the listener off now (nothing when it is off already).
    void Reset() {
        if (m_Handle == 0) return;
        const int handle = std::exchange(m_Handle, 0);
        if (const auto alive = m_Alive.lock()) m_Remove(m_Source, handle);
        m_Alive.reset();
    }
    // True while the listener is on a living source.
    [[nodiscard]] bool Active() const { return m_Handle != 0 && !m_Alive.expired(); }

private:
    std::weak_ptr<const void> m_Alive;
    void* m_Source = nullptr;
    int m_Handle = 0;
    RemoveFn m_Remove = nullptr;
};

// What a source keeps to hand out subscriptions: a token that expires with it.
// `Remove` is the source's own (possibly private) member remover. Subscriptions
// point at their source, so a source holding an anchor can neither be copied nor
// moved.
class SubscriptionAnchor {
public:
    SubscriptionAnchor() = default;
    SubscriptionAnchor(const SubscriptionAnchor&) = delete;
    SubscriptionAnchor& operator=(const SubscriptionAnchor&) = delete;

    template <auto Remove, typename Source>
    [[nodiscard]] Subscription Make(Source& source, int handle) const {
        return {m_Alive, &source, handle, [](void* s, int h) { (static_cast<Source*>(s)->*Remove)(h); }};
    }

private:
    std::shared_ptr<const char> m_Alive = std::make_shared<const char>();
};

}  // namespace Korvath::Engine
