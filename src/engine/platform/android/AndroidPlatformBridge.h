// The bridge on Android, over JNI. A call looks up the activity SDL is running in
// at that moment (none while the app is being torn down: the call is skipped, as
// on desktop) and calls its public method of that name, whose Java signature
// follows the arguments: a text or null is a String, an integer a boxed Integer,
// and it returns nothing. A method the activity lacks, or one that throws, is
// logged and the game goes on.
//
// Callbacks come from the activity's own threads through the native method
// KorvathActivity.nativeOnCallback; they are queued for the game thread like every
// callback (PlatformBridge). The activity also reports the safe-area insets
// whenever the window's insets change, possibly before any bridge exists.
#pragma once

#include "engine/platform/PlatformBridge.h"

namespace Korvath::Engine {

class AndroidPlatformBridge final : public PlatformBridge {
public:
    // The bridge that native callbacks reach while it lives; one at a time.
    AndroidPlatformBridge();
    ~AndroidPlatformBridge() override;
    AndroidPlatformBridge(const AndroidPlatformBridge&) = delete;
    AndroidPlatformBridge& operator=(const AndroidPlatformBridge&) = delete;

    void Call(std::string_view method, const std::vector<BridgeArgument>& arguments = {}) override;
    [[nodiscard]] SafeAreaInsets SafeArea() const override;

    // From the activity's threads.
    static void PostFromNative(std::string name, std::string argument);
    static void SetSafeAreaFromNative(SafeAreaInsets insets);
};

}  // namespace Korvath::Engine
