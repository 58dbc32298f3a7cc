/*
 * Derives both paths from SDL's internal storage path, without checking that either folder exists
 * on disk.
 */
#include "engine/platform/android/AndroidFolders.h"

#include <SDL_system.h>

namespace Korvath::Engine {

AndroidFolders FindAndroidFolders() {
    const char* files = SDL_AndroidGetInternalStoragePath();
    if (files == nullptr) return {};
    const std::filesystem::path root(files);
    return {.assets = root / "assets", .saves = root / "saves"};
}

}  // namespace Korvath::Engine
