// A change of language in the settings reaches the school's own labels at once,
// without a restart: the whole start-up chain over the shipped assets, a school
// whose three arenas leave the fourth plot locked with its label, and the
// language chosen with taps on the resource bar's gear and the settings screen.
#include "../GameTestHost.h"

#include "engine/camera/Camera.h"
#include "engine/render/ScreenFit.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextMesh.h"
#include "framework/entity/EntityManager.h"
#include "framework/localization/LocalizationManager.h"
#include "game/flow/GameController.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIExtension.h"
#include "game/util/Localize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Korvath {
namespace {

struct Label {
    const Engine::Node* node;
    std::string path, text;
};

// Every world text that is on screen now, with where it hangs.
std::vector<Label> WorldLabels() {
    std::vector<Label> labels;
    GameEntry::Entity().Root().Visit([&](Engine::Node& node) {
        const auto* mesh = node.GetComponent<Engine::TextMesh>();
        if (mesh == nullptr || !node.ActiveInHierarchy() || mesh->Text().empty()) return;
        std::string path = node.Name();
        for (const Engine::Node* up = node.Parent(); up != nullptr; up = up->Parent()) path = up->Name() + "/" + path;
        labels.push_back({&node, path, mesh->Text()});
    });
    return labels;
}

class WorldLabelLanguage : public ::testing::Test, public Testing::GameTestHost {
protected:
    WorldLabelLanguage() : GameTestHost({.name = "korvath-labels"}, false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        Store().SetString("SchoolInfo_1", Testing::ReadSourceFile("tools/lookbook/school/School.json"));
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil([] { return GameController::Instance().SourceBarFormSerialId() != 0 && Scene() != nullptr; }));
        Frames(15);
    }
    void TearDown() override { Stop(); }
    static GameScene* Scene() {
        const auto* mode = dynamic_cast<const BusinessMode*>(GameController::Instance().GameMode());
        return mode != nullptr ? mode->GameScene() : nullptr;
    }
    void Choose(const char* button) {
        Engine::Node& bar = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SourceBarForm)->GetNode();
        Tap(*bar.Find("Top/BtnSetting"));
        ASSERT_TRUE(FramesUntil([] { return UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
        Frames(20);
        Engine::Node& form = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::SettingForm)->GetNode();
        Engine::Node* choice = form.Find(std::string("Frame/Language/") + button);
        ASSERT_NE(choice, nullptr) << button;
        Tap(*choice);
        Engine::Node* close = nullptr;
        form.Visit([&](Engine::Node& node) { if (node.Name() == "BtnClose") close = &node; });
        ASSERT_NE(close, nullptr);
        Tap(*close);
        ASSERT_TRUE(FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::SettingForm); }));
    }
    // Every label shows its term in the language chosen now.
    static void ExpectEveryLabelIn(const std::string& lockedText) {
        const std::vector<Label> labels = WorldLabels();
        bool locked = false;
        for (const Label& label : labels) {
            const auto* localize = label.node->GetComponent<Localize>();
            ASSERT_NE(localize, nullptr) << label.path << " (\"" << label.text << "\") is not bound to a term";
            EXPECT_EQ(label.text, GameEntry::Localization().GetText(localize->Term(), localize->Parameters())) << label.path;
            locked = locked || label.text == lockedText;
        }
        EXPECT_TRUE(locked) << "the locked plot's label is not on screen as \"" << lockedText << "\"";
    }
};

TEST_F(WorldLabelLanguage, ASwitchInTheSettingsRewritesEveryWorldLabelAtOnce) {
    ExpectEveryLabelIn("All three arts are taught here");
    ASSERT_NO_FATAL_FAILURE(Choose("BtnChinese"));
    ExpectEveryLabelIn("三种武艺都已开馆");

    ASSERT_NO_FATAL_FAILURE(Choose("BtnEnglish"));
    ExpectEveryLabelIn("All three arts are taught here");
    ASSERT_NO_FATAL_FAILURE(Choose("BtnChinese"));

    // The school built again (after a mini-game) takes its plots from the pool.
    GameController::Instance().EnterBusinessMode();
    ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && GameController::Instance().GameMode()->Ready(); }));
    Frames(15);
    ExpectEveryLabelIn("三种武艺都已开馆");

    ASSERT_NO_FATAL_FAILURE(Choose("BtnEnglish"));
    ExpectEveryLabelIn("All three arts are taught here");
}

// The school's own labels read at 12 sp or more as the school opens, on a phone
// 360 dp across (3 design pixels a dp), in every language.
TEST_F(WorldLabelLanguage, EveryWorldLabelIsAtLeastTwelveSpAtTheOpeningZoom) {
    const Engine::Node* cameraNode = App().Renderer().CameraNode();
    ASSERT_NE(cameraNode, nullptr);
    const auto* camera = cameraNode->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const float pixelsPerUnit = Engine::Screen::Size().y / (2 * camera->OrthographicSize());
    for (const char* language : {"BtnEnglish", "BtnChinese", "BtnChineseTraditional"}) {
        ASSERT_NO_FATAL_FAILURE(Choose(language));
        const std::vector<Label> labels = WorldLabels();
        EXPECT_FALSE(labels.empty());
        for (const Label& label : labels) {
            const float scale = std::abs(label.node->LossyScale().y);
            const float pixels = label.node->GetComponent<Engine::TextMesh>()->Style().fontSize * scale * pixelsPerUnit;
            EXPECT_GE(pixels + 0.5f, 36.0f) << label.path << " (\"" << label.text << "\") is " << pixels / 3 << " sp";
        }
    }
}

}  // namespace
}  // namespace Korvath
