// The names the native side of the app knows: the activity's methods the game
// calls, and the callbacks it makes back. The Java activity uses the same names.
#pragma once

#include <string_view>

namespace Korvath::NativeName {

inline constexpr std::string_view OnSDKManagerCreated = "OnSDKManagerCreated";
inline constexpr std::string_view SetLocalizedPushMessageText = "SetLocalizedPushMessageText";
inline constexpr std::string_view SubmitScore = "SubmitScore";
inline constexpr std::string_view ShowRewardVideo = "ShowRewardVideo";
inline constexpr std::string_view ShowInterstitialAD = "ShowInterstitialAD";
inline constexpr std::string_view GotCurrentLevel = "GotCurrentLevel";
inline constexpr std::string_view SendCustomEvent = "SendCustomEvent";
inline constexpr std::string_view Vibrate = "vibrate";

inline constexpr std::string_view OnVideoReady = "OnVideoReady";
inline constexpr std::string_view OnVideoFailed = "OnVideoFailed";
inline constexpr std::string_view OnRewardVideoCompleted = "OnRewardVideoCompleted";
inline constexpr std::string_view BackgroundBonus = "BackgroundBonus";
// "lost" while another app holds the sound (a call, a music player), "gained" when it is back.
inline constexpr std::string_view AudioFocusChanged = "AudioFocusChanged";
// The system's font scale ("1.3"), at start and whenever the player changes it.
inline constexpr std::string_view SystemFontScale = "SystemFontScale";

}  // namespace Korvath::NativeName
