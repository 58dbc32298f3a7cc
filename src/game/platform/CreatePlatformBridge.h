// The bridge the platform offers: the activity on Android; elsewhere the desktop
// stand-in, whose reward videos answer as --ads asks, on a later frame.
#pragma once

#include "engine/app/ApplicationOptions.h"
#include "engine/platform/PlatformBridge.h"

#include <memory>

namespace Korvath {

[[nodiscard]] std::unique_ptr<Engine::PlatformBridge> CreatePlatformBridge(const Engine::ApplicationOptions& options);

}  // namespace Korvath
