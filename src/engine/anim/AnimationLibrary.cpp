/*
 * Resolves asset names to files, parses them and keeps the results by name. A controller loads its
 * clips through Clip, so they share one cache with clips requested directly. Failures come back as
 * error text in the LoadResult.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimationClipParser.h"
#include "engine/anim/AnimatorControllerParser.h"
#include "engine/assets/AssetError.h"

namespace Korvath::Engine {

namespace {
// The file of an asset name, or the error text naming it.
std::filesystem::path FileOf(const AssetRoots& roots, std::string_view assetName, std::string& error) {
    try {
        return roots.Find(assetName, AssetRoots::RelativeFile(assetName));
    } catch (const AssetError& e) {
        // Both callers take the empty path as the sign of failure and pass `error` on.
        error = e.what();
        return {};
    }
}
}  // namespace

LoadResult<AnimationClip> AnimationLibrary::Clip(std::string_view assetName) {
    if (const auto it = m_Clips.find(assetName); it != m_Clips.end()) return {it->second, {}};
    std::string error;
    const std::filesystem::path file = FileOf(m_Roots, assetName, error);
    if (file.empty()) return {nullptr, error};
    auto clip = LoadAnimationClip(file);
    // The key is the name as given, so two spellings of one asset would be kept as two clips.
    if (clip) m_Clips.emplace(std::string(assetName), clip.value);
    return clip;
}

LoadResult<AnimatorController> AnimationLibrary::Controller(std::string_view assetName) {
    if (const auto it = m_Controllers.find(assetName); it != m_Controllers.end()) return {it->second, {}};
    std::string error;
    const std::filesystem::path file = FileOf(m_Roots, assetName, error);
    if (file.empty()) return {nullptr, error};
    const auto text = ReadTextFile(file);
    if (!text) return {nullptr, file.string() + ": cannot be read"};
    const std::string_view name(assetName);
    // Keeps the last slash: "Game/Trainee.controller.json" gives "Game/". Without a slash, npos +
    // 1 wraps to 0 and the folder is empty.
    const std::string folder(name.substr(0, name.rfind('/') + 1));
    // Refers to the local `folder`, so the loader may be used only during this call.
    const ClipLoader loadClip = [&](std::string_view clipPath) { return Clip(folder + std::string(clipPath)); };
    auto controller = ParseAnimatorController(*text, file.string(), loadClip);
    // If the controller fails to parse, clips loaded on the way stay cached and are reused by the
    // next attempt.
    if (controller) m_Controllers.emplace(std::string(assetName), controller.value);
    return controller;
}

void AnimationLibrary::Clear() {
    m_Controllers.clear();
    m_Clips.clear();
}

}  // namespace Korvath::Engine
