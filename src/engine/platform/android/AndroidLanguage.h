// The phone's language for the game's texts. An app on Android has no LANG in its
// environment, so the system's preferred languages are asked through SDL instead.
#pragma once

#include <string>

namespace Korvath::Engine {

// "en", "zh" or "zh-TW": the first of the phone's preferred languages that the game has
// texts for; empty when it has none of them (the game then falls back to English).
[[nodiscard]] std::string FindAndroidLanguage();

}  // namespace Korvath::Engine
