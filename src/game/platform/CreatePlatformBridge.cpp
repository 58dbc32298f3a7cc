/*
 * Builds the bridge to the platform, the kind being fixed at compile time by KORVATH_ANDROID; the
 * caller owns the result. The desktop bridge is also given a ready answer to the reward video
 * request, as the options choose.
 */
#include "game/platform/CreatePlatformBridge.h"

#include "game/platform/NativeNames.h"

#if defined(KORVATH_ANDROID)
#include "engine/platform/android/AndroidPlatformBridge.h"
#else
#include "engine/platform/DesktopPlatformBridge.h"
#endif

namespace Korvath {

#if defined(KORVATH_ANDROID)

std::unique_ptr<Engine::PlatformBridge> CreatePlatformBridge(const Engine::ApplicationOptions&) {
    return std::make_unique<Engine::AndroidPlatformBridge>();
}

#else

std::unique_ptr<Engine::PlatformBridge> CreatePlatformBridge(const Engine::ApplicationOptions& options) {
    auto bridge = std::make_unique<Engine::DesktopPlatformBridge>();
    const std::string request(NativeName::ShowRewardVideo);
    // Succeed answers with the completed callback and Fail with the failed one, both with an empty
    // argument. None registers no answer.
    switch (options.ads) {
        case Engine::DesktopAdAnswer::Succeed:
            bridge->AddAnswer(request, std::string(NativeName::OnRewardVideoCompleted), "");
            break;
        case Engine::DesktopAdAnswer::Fail: bridge->AddAnswer(request, std::string(NativeName::OnVideoFailed), ""); break;
        case Engine::DesktopAdAnswer::None: break;
    }
    return bridge;
}

#endif

}  // namespace Korvath
