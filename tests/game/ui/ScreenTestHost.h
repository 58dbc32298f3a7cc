// A headless game for screen tests: the real framework over the engine, the
// shipped UI form, sound, build, upgrade, decoration and localization tables, the shipped
// screen templates, and fingers that tap at a node's place on the screen.
#pragma once

#include "../HeadlessOptions.h"
#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/template/TemplateManager.h"
#include "framework/ui/UIManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRSound.h"
#include "game/data/DRUI.h"
#include "game/data/DRUIForm.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Korvath::Testing {

inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(KORVATH_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenTestHost {
public:
    explicit ScreenTestHost(const std::string& language = "en") {
        Engine::ApplicationOptions options = Testing::HeadlessOptions("korvath-screen-test");
        options.language = language;
        m_App = std::make_unique<Engine::Application>(options);
        // Carrying on without a started application would crash the test instead of failing it.
        if (m_App->Start() != 0) throw std::runtime_error("the headless application did not start");
        m_App->Services().Preferences().DeleteAll();
        m_Game = std::make_unique<GameBootstrap>(*m_App);
        Table<DRUIForm>("UIForm");
        Table<DRBuild>("Build");
        Table<DRSound>("Sound");
        Table<DRPara>("Para");
        Table<DRUI>("UI");
        Table<DRReception>("Reception");
        Table<DRRecruit>("Recruit");
        Table<DRArena>("Arena");
        Table<DRIncome>("Income");
        Table<DRDecorate>("Decorate");
        std::string error;
        EXPECT_TRUE(GameEntry::Localization().ParseData(ReadSourceFile("assets/Game/Localization/UI.txt"), "UI", error)) << error;
    }
    ~ScreenTestHost() {
        m_App->Services().Preferences().DeleteAll();
        m_Game.reset();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) m_App->Loop().Tick(Engine::Application::FrameSeconds);
    }
    // Runs frames until the condition holds; false after the limit.
    template <typename F>
    bool FramesUntil(F&& condition, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames();
        }
        return condition();
    }

    // The centre of the node's rectangle in design pixels.
    [[nodiscard]] static Engine::Vector2 ScreenPosition(const Engine::Node& node) {
        const Engine::Rect& r = node.GetComponent<Engine::RectTransform>()->GetRect();
        return Engine::Canvas::ToCanvasSpace(node).Apply({r.x + r.width / 2, r.y + r.height / 2});
    }
    void Press(Engine::Vector2 at, int finger = 1) { Input({.type = Engine::InputEventType::TouchBegan, .fingerId = finger, .position = at}); }
    void Release(Engine::Vector2 at, int finger = 1) { Input({.type = Engine::InputEventType::TouchEnded, .fingerId = finger, .position = at}); }
    void Tap(const Engine::Node& node) {
        const Engine::Vector2 at = ScreenPosition(node);
        Press(at);
        Frames();
        Release(at);
        Frames();
    }
    void Input(const Engine::InputEvent& event) { m_App->Services().Input().Enqueue(event); }

    [[nodiscard]] Engine::Application& App() { return *m_App; }

private:
    template <typename TRow>
    void Table(const std::string& name) {
        auto& table = GameEntry::DataTable().CreateDataTable<TRow>();
        std::string error;
        EXPECT_TRUE(table.ParseText(ReadSourceFile("assets/Game/DataTables/" + name + ".txt"), name, error)) << error;
    }

    std::unique_ptr<Engine::Application> m_App;
    std::unique_ptr<GameBootstrap> m_Game;
};

}  // namespace Korvath::Testing
