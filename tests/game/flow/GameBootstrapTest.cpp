/*
 * Checks the wiring that GameBootstrap sets up over a started engine application, and the sessions
 * that GameTestHost opens on top of it. GameEntry counts as initialized only while the bootstrap
 * lives, and a controller is registered only while a session is open, so the tests look both
 * inside and after those scopes.
 */
#include "../GameTestHost.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/save/SettingExtension.h"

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
        // The inner block ends the bootstrap while the application is still alive, so the check
        // after it sees what the destructor undid.
        GameBootstrap game(app);
        ASSERT_TRUE(GameEntry::IsInitialized());
        EXPECT_EQ(GameEntry::Localization().GetLanguage(), Framework::Language::ChineseSimplified);
        GameEntry::Setting().SetInt("GameVersion", 1);
        EXPECT_EQ(app.Services().Preferences().GetInt("GameVersion", 0), 1) << "settings reach the saved store";

        // A text asset travels engine → framework on a later frame.
        bool answered = false;
        Framework::LoadAssetCallbacks callbacks;
        callbacks.success = [&](const std::string&, const std::any& asset, float, const std::any&) {
            // Set only if the loaded text holds the expected key, so a wrong asset fails the test
            // just as a missing answer does.
            answered = std::any_cast<Framework::TextAsset>(asset)->find("Scene.Main") != std::string::npos;
        };
        GameEntry::Resource().LoadAsset("Assets/Game/Configs/DefaultConfig.txt", 100, callbacks, {});
        for (int i = 0; i < 3 && !answered; ++i) app.Loop().Tick(Engine::Application::FrameSeconds);
        EXPECT_TRUE(answered);
    }
    EXPECT_FALSE(GameEntry::IsInitialized());
}

// The session is the one controller while it is open, and only then; one ends
// and the next starts over what the first saved, in the same process.
TEST(GameBootstrap, SessionsFollowOneAnotherAndTheControllerIsRegisteredOnlyWhileOneIsOpen) {
    Testing::GameTestHost host({.tables = {"Para"}, .name = "korvath-sessions"});
    EXPECT_EQ(IGameController::Instance(), nullptr);
    EXPECT_EQ(GameController::Current(), nullptr);
    for (int session = 0; session < 3; ++session) {
        GameController& controller = host.OpenSession();
        EXPECT_EQ(IGameController::Instance(), &controller);
        EXPECT_EQ(&GameController::Instance(), &controller);
        EXPECT_EQ(host.Game().Session(), &controller);
        ASSERT_TRUE(controller.SchoolState());
        // Each session starts from what the one before saved.
        EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 1000 + 100 * session);
        // Adding 100 each time makes the three sessions start at 1000, 1100 and 1200, and leaves
        // 1300 for the restart below.
        controller.AddCoin(100);
        // The death test runs its statement in a child process, so the session open here survives
        // and can be closed normally.
        EXPECT_DEATH((void)host.OpenSession(), "a session is already open");
        host.CloseSession();
        EXPECT_EQ(IGameController::Instance(), nullptr);
        EXPECT_EQ(host.Game().Session(), nullptr);
    }
    host.Restart();
    EXPECT_EQ(host.OpenSession().SaveDamages().size(), 0u);
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 1300) << "and a new process would find the same";
}
