/*
 * Turns a bare asset name into a project path by adding the folder and ending of its kind. The
 * functions only build strings: they do not check that the file exists, and they insert the name
 * unchanged, so it must come without folder prefix or extension.
 */
#include "game/entry/AssetUtility.h"

#include <fmt/format.h>

namespace Korvath::AssetUtility {

// The access point sits below the helpers room (util), so these fixed paths use {fmt} directly.

std::string GetConfigAsset(std::string_view name, bool fromBytes) {
    // The flag selects only the ending: a name of "Level" gives "Assets/Game/Configs/Level.bytes"
    // when true and "Assets/Game/Configs/Level.txt" when false.
    return fmt::format("Assets/Game/Configs/{0}.{1}", name, fromBytes ? "bytes" : "txt");
}

std::string GetDataTableAsset(std::string_view name, bool fromBytes) {
    return fmt::format("Assets/Game/DataTables/{0}.{1}", name, fromBytes ? "bytes" : "txt");
}

// The extension constants begin with their own dot, so the pattern has none between the
// placeholders: "Main" becomes "Assets/Game/Scenes/Main.scene.json".
std::string GetSceneAsset(std::string_view name) { return fmt::format("Assets/Game/Scenes/{0}{1}", name, SceneExtension); }
std::string GetMusicAsset(std::string_view name) { return fmt::format("Assets/Game/Music/{0}.mp3", name); }
std::string GetSoundAsset(std::string_view name) { return fmt::format("Assets/Game/Sound/{0}.mp3", name); }
std::string GetEntityAsset(std::string_view name) { return fmt::format("Assets/Game/Entities/{0}{1}", name, TemplateExtension); }
std::string GetEffectAssets(std::string_view name) { return fmt::format("Assets/Game/Effect/{0}{1}", name, TemplateExtension); }
std::string GetUIFormAsset(std::string_view name) { return fmt::format("Assets/Game/UI/UIMain/{0}{1}", name, TemplateExtension); }
std::string GetUIItemAssets(std::string_view name) { return fmt::format("Assets/Game/UI/UIItems/{0}{1}", name, TemplateExtension); }
// Interface sounds end in .wav, unlike the .mp3 of GetSoundAsset, so the two are not
// interchangeable.
std::string GetUISoundAsset(std::string_view name) { return fmt::format("Assets/Game/UI/UISounds/{0}.wav", name); }
std::string GetAnimationAssets(std::string_view name) {
    return fmt::format("Assets/Game/Animations/{0}{1}", name, AnimatorControllerExtension);
}
std::string GetSpriteAltasAsset(std::string_view name) {
    return fmt::format("Assets/Game/SpriteAtlas/{0}{1}", name, SpriteAtlasExtension);
}

}  // namespace Korvath::AssetUtility
