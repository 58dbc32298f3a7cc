// Where every kind of asset lives. Authored files are JSON text, so scenes,
// templates and animator controllers carry a ".json" after their kind.
#pragma once

#include <string>
#include <string_view>

namespace Korvath::AssetUtility {

inline constexpr std::string_view SceneExtension = ".scene.json";
inline constexpr std::string_view TemplateExtension = ".template.json";
inline constexpr std::string_view AnimatorControllerExtension = ".controller.json";
inline constexpr std::string_view SpriteAtlasExtension = ".spriteatlas";

[[nodiscard]] std::string GetConfigAsset(std::string_view name, bool fromBytes);
[[nodiscard]] std::string GetDataTableAsset(std::string_view name, bool fromBytes);
[[nodiscard]] std::string GetSceneAsset(std::string_view name);
[[nodiscard]] std::string GetMusicAsset(std::string_view name);
[[nodiscard]] std::string GetSoundAsset(std::string_view name);
[[nodiscard]] std::string GetEntityAsset(std::string_view name);
[[nodiscard]] std::string GetEffectAssets(std::string_view name);
[[nodiscard]] std::string GetUIFormAsset(std::string_view name);
[[nodiscard]] std::string GetUIItemAssets(std::string_view name);
[[nodiscard]] std::string GetUISoundAsset(std::string_view name);
[[nodiscard]] std::string GetAnimationAssets(std::string_view name);
[[nodiscard]] std::string GetSpriteAltasAsset(std::string_view name);

}  // namespace Korvath::AssetUtility
