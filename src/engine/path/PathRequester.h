// The path requester each walking character carries: at most one outstanding
// request, completion listeners, cancel, and "done" when nothing is pending.
// Starting a new path cancels the outstanding one; disabling the component
// (hiding its character) cancels too, so a hidden character is never answered.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/path/Path.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Korvath::Engine {

class PathService;

class PathRequester : public Component {
public:
    using Listener = std::function<void(const Path&)>;

    explicit PathRequester(PathService& service) : m_Service(service) {}
    ~PathRequester() override;

    void StartPath(Vector2 start, Vector2 end);
    void Cancel();
    // No request outstanding.
    [[nodiscard]] bool IsDone() const { return m_Request == 0; }

    // The listener hears while the returned subscription lives. One added while an
    // answer is delivered hears from the next answer; one removed meanwhile is not called.
    [[nodiscard]] Subscription AddListener(Listener listener);

protected:
    void OnDisable() override { Cancel(); }
    void OnDestroy() override { Cancel(); }

private:
    void Deliver(const Path& path);
    void RemoveListener(int id);

    PathService& m_Service;
    int m_Request = 0;
    std::vector<std::pair<int, Listener>> m_Listeners;
    int m_NextListener = 1;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
    SubscriptionAnchor m_Anchor;
};

}  // namespace Korvath::Engine
