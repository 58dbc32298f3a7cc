// The tower duel played headless over the shipped assets: the whole start-up
// chain, the school, then the resource bar's tower switch through the real
// controller, with fingers, the back key and the right mouse button fed to the
// input layer, and a bot that throws when the aim line points at the enemy.
#pragma once

#include "../../GameTestHost.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/modes/tower/ClimbTowerMode.h"
#include "game/modes/tower/Enemy.h"
#include "game/modes/tower/Player.h"
#include "game/modes/tower/TowerForm.h"
#include "game/modes/tower/TowerLevelTop.h"
#include "game/modes/tower/TowerScene.h"
#include "game/modes/ResultForm.h"
#include "game/school/BusinessMode.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Testing {

class TowerDuelFixture : public ::testing::Test {
public:
    // Over the scene, clear of the screen's buttons.
    static constexpr Engine::Vector2 SceneTap{540, 760};

protected:
    void SetUp() override {
        Engine::Random::Seed(3);
        Engine::Log::SetConsoleEnabled(false);
        m_Listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Error) errors.emplace_back(line);
        });
        const Engine::ApplicationOptions options = GameTestHost::Options(m_DataDir.String());
        app = std::make_unique<Engine::Application>(options);
        ASSERT_EQ(app->Start(), 0);
        m_Game = std::make_unique<GameBootstrap>(*app);
        // The start-up chain the executable runs; the main procedure opens the session.
        m_Game->StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil([] {
            const auto* school = dynamic_cast<const BusinessMode*>(GameController::Instance().GameMode());
            return school != nullptr && school->GameScene() != nullptr && GameController::Instance().SourceBarFormSerialId();
        }));
    }
    void TearDown() override {
        m_Game.reset();
        app.reset();
        Engine::Log::RemoveListener(m_Listener);
        Engine::Log::SetConsoleEnabled(true);
    }

    // Enters the duel and runs until the first enemy stands at its spot.
    void EnterDuel() {
        GameController::Instance().EnterClimbTowerMode();
        ASSERT_NE(Mode(), nullptr);
        ASSERT_TRUE(FramesUntil([this] { return EnemyReady(); }, 300)) << "the first enemy walks to its spot";
    }

    [[nodiscard]] static ClimbTowerMode* Mode() { return GameController::Instance().Mode<ClimbTowerMode>(); }
    [[nodiscard]] static ResultForm* Result() { return dynamic_cast<ResultForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ResultForm)); }
    [[nodiscard]] static Player* ThePlayer() { return Mode() != nullptr ? Mode()->GetPlayer() : nullptr; }
    [[nodiscard]] static Enemy* TheEnemy() { return Mode() != nullptr ? Mode()->GetEnemy() : nullptr; }
    [[nodiscard]] static TowerScene& Scene() { return *Mode()->Scene(); }
    [[nodiscard]] static bool EnemyReady() {
        const Enemy* enemy = TheEnemy();
        return enemy != nullptr && enemy->Ready() && ThePlayer() != nullptr && !ThePlayer()->Jumping();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Loop().Tick(Engine::Application::FrameSeconds);
    }
    template <typename F>
    bool FramesUntil(F&& condition, int limit = 150) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    void Enqueue(const Engine::InputEvent& e) { app->Services().Input().Enqueue(e); }
    void Tap(Engine::Vector2 at = SceneTap) {
        Enqueue({.type = Engine::InputEventType::TouchBegan, .fingerId = 0, .position = at});
        Frames(1);
        Enqueue({.type = Engine::InputEventType::TouchEnded, .fingerId = 0, .position = at});
        Frames(1);
    }
    void Back() {
        Enqueue({.type = Engine::InputEventType::KeyDown, .key = Engine::Key::Back});
        Frames(1);
        Enqueue({.type = Engine::InputEventType::KeyUp, .key = Engine::Key::Back});
        Frames(1);
    }

    // How far (world units) from the middle of the enemy's body a dart thrown now
    // would pass, measured along the enemy's upright line.
    [[nodiscard]] static float AimError() {
        const Player* player = ThePlayer();
        const Enemy* enemy = TheEnemy();
        const Engine::Vector3 from = player->WeaponPosition()->Position();
        const Engine::Vector3 at = enemy->CachedNode().Position();
        const Engine::Vector3 aim = player->AimDirection();
        const float middle = at.y + enemy->Collider()->Size().y * 1.5f / 2;
        return std::abs(from.y + aim.y / aim.x * (at.x - from.x) - middle);
    }
    // Waits for the line to swing onto the enemy's body and taps; false when it never did.
    bool ThrowAtEnemy(float tolerance = 0.8f) {
        if (!FramesUntil([tolerance] { return EnemyReady() && ThePlayer()->Aiming() && AimError() < tolerance; }, 200)) return false;
        Tap();
        return true;
    }
    // Waits for the line to point well over the enemy's head and taps.
    bool ThrowWide() {
        if (!FramesUntil([] { return EnemyReady() && ThePlayer()->Aiming() && AimError() > 1.8f; }, 200)) return false;
        Tap();
        return true;
    }
    // Runs until the kill count reaches kills (or the duel ends).
    bool UntilKills(int kills) {
        return FramesUntil([kills] { return Mode()->DeadCount() >= kills || !Mode()->Playing(); }, 120);
    }

    std::unique_ptr<Engine::Application> app;
    std::vector<std::string> errors;

private:
    std::unique_ptr<GameBootstrap> m_Game;
    TempFolder m_DataDir{"korvath-tower-test"};
    int m_Listener = 0;
};

}  // namespace Korvath::Testing
