// Where the game keeps its files on Android: everything lives in the app's own
// files folder, which only the app can read and which Android backs up and removes
// with the app. The activity unpacks the packed assets into assets/ before the
// game starts (the engine reads plain files); the saved progress is in saves/.
#pragma once

#include <filesystem>

namespace Korvath::Engine {

struct AndroidFolders {
    std::filesystem::path assets;
    std::filesystem::path saves;
};

// Empty paths when SDL cannot tell the files folder (the game cannot run then).
[[nodiscard]] AndroidFolders FindAndroidFolders();

}  // namespace Korvath::Engine
