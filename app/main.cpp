// korvath: reads the command line, starts the application shell and runs the
// game's start-up chain (or, with --demo NAME, one of the engine's demo scenes).
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DemoScenes.h"
#include "engine/app/SystemsDemo.h"
#include "game/balance/BalanceReport.h"
#include "game/flow/GameBootstrap.h"

#include <SDL_main.h>  // on Android, SDL's activity enters the game through SDL_main

#if defined(KORVATH_ANDROID)
#include "engine/platform/android/AndroidFolders.h"
#include "engine/platform/android/AndroidLanguage.h"
#endif

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
    using namespace Korvath::Engine;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    CommandLineResult parsed = CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "korvath: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::puts("korvath " KORVATH_VERSION);
        return 0;
    }
    DemoScenes::Register("engine", BuildEngineDemo);
    DemoScenes::Register("ui", BuildUiDemo);
    DemoScenes::Register("systems", BuildSystemsDemo);
    const bool runGame = parsed.options.demo.empty();
    const DemoScenes::Builder* demo = runGame ? nullptr : DemoScenes::Find(parsed.options.demo);
    if (!runGame && demo == nullptr) {
        std::fprintf(stderr, "korvath: unknown demo '%s' (known: %s)\n", parsed.options.demo.c_str(),
                     DemoScenes::Names().c_str());
        return 2;
    }
#if defined(KORVATH_ANDROID)
    // The activity has unpacked the shipped and the generated assets into one folder.
    const Korvath::Engine::AndroidFolders folders = Korvath::Engine::FindAndroidFolders();
    parsed.options.assetsDir = parsed.options.generatedAssetsDir = folders.assets.string();
    parsed.options.dataDir = folders.saves.string();
    if (parsed.options.language.empty()) parsed.options.language = Korvath::Engine::FindAndroidLanguage();
#else
    parsed.options.assetsDir = KORVATH_SOURCE_DIR "/assets";
    parsed.options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
#endif
    if (!parsed.options.balanceReportDir.empty())
        return Korvath::BalanceReport::Run(parsed.options.balanceReportDir, parsed.options.seconds.value_or(Korvath::BalanceReport::DefaultSeconds), parsed.options);
    Application app(parsed.options);
    if (runGame) app.DecodeAhead(Korvath::GameBootstrap::StartupPictures());
    if (const int code = app.Start(); code != 0 || !app.CanRun()) return code;
    if (!runGame) {
        const DemoUpdates running = (*demo)(app);
        app.EndStartup();
        return app.Run();
    }
    Korvath::GameBootstrap game(app);
    // The main procedure opens the session (the controller and its school) and runs it.
    game.StartGame();
    return app.Run();
}
