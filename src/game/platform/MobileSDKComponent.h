// The game's side of the native bridge (advertising, analytics, vibration). For
// now it only owns the bridge the platform offers and delivers its callbacks once
// a frame; the calls themselves belong to the screens and modes that make them.
#pragma once

#include "engine/platform/PlatformBridge.h"

#include <memory>

namespace Korvath {

class MobileSDKComponent {
public:
    explicit MobileSDKComponent(std::unique_ptr<Engine::PlatformBridge> bridge) : m_Bridge(std::move(bridge)) {}

    [[nodiscard]] Engine::PlatformBridge& Bridge() const { return *m_Bridge; }
    // Runs the callbacks the native side posted since the last frame.
    void Update() { m_Bridge->DeliverCallbacks(); }

private:
    std::unique_ptr<Engine::PlatformBridge> m_Bridge;
};

}  // namespace Korvath
