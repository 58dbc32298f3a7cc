// How the game's tests start a headless application: a data folder of their own
// in the temporary directory, and the shipped assets or the tests' bare fixtures.
#pragma once

#include "engine/app/ApplicationOptions.h"

#include <filesystem>
#include <string>

namespace Korvath::Testing {

enum class TestAssets { Shipped, Fixtures };

[[nodiscard]] inline Engine::ApplicationOptions HeadlessOptions(const std::string& dataDirName,
                                                                TestAssets assets = TestAssets::Shipped) {
    Engine::ApplicationOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / dataDirName).string();
    options.assetsDir = assets == TestAssets::Shipped ? KORVATH_SOURCE_DIR "/assets" : KORVATH_SOURCE_DIR "/tests/game/fixtures/assets";
    options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
    return options;
}

}  // namespace Korvath::Testing
