#include "../GameTestHost.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameEntry.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;

TEST(GameBootstrap, ConnectsTheFrameworkToTheEngineAndTheAccessPoint) {
    const Testing::TempFolder data("korvath-bootstrap-test");
    Engine::ApplicationOptions options = Testing::GameTestHost::Options(data.String());
    options.language = "zh";
    Engine::Application app(options);
    ASSERT_EQ(app.Start(), 0);
    {
        GameBootstrap game(app);
        ASSERT_TRUE(GameEntry::IsInitialized());
        EXPECT_EQ(GameEntry::Localization().GetLanguage(), Framework::Language::ChineseSimplified);
        GameEntry::Setting().SetInt("GameVersion", 1);
        EXPECT_EQ(app.Services().Preferences().GetInt("GameVersion", 0), 1) << "settings reach the saved store";

        // A text asset travels engine → framework on a later frame.
        bool answered = false;
        Framework::LoadAssetCallbacks callbacks;
        callbacks.success = [&](const std::string&, const std::any& asset, float, const std::any&) {
            answered = std::any_cast<Framework::TextAsset>(asset)->find("Scene.Main") != std::string::npos;
        };
        GameEntry::Resource().LoadAsset("Assets/Game/Configs/DefaultConfig.txt", 100, callbacks, {});
        for (int i = 0; i < 3 && !answered; ++i) app.Loop().Tick(Engine::Application::FrameSeconds);
        EXPECT_TRUE(answered);
    }
    EXPECT_FALSE(GameEntry::IsInitialized());
}
