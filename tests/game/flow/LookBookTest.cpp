// A few of the look book's moments, each played by its recording on a screen of
// another shape and in one of the languages, rendered offscreen as the game
// shows it: the frame may show the clear colour over no more than a sliver (no
// void past what a mode dresses), and no text may stand outside the panel it is
// written on. The renders are few on purpose (a software GL is slow and CI has
// two cores); scripts/lookbook renders every moment at every shape.
#include "testing/TempFolder.h"

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/core/FrameLoop.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "framework/setting/SettingManager.h"
#include "game/entry/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/camera/BICamera.h"
#include "game/flow/GameBootstrap.h"
#include "game/session/IGameController.h"
#include "game/save/SettingExtension.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <ostream>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Korvath {
namespace {

struct Moment {
    const char* name;
    const char* recording;  // tools/lookbook/moments/, or none: the school as it opens
    double at;
    int width, height;
    const char* language;
};

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(KORVATH_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sprites that frame texts: the parchment panels, their framed rows, the result
// cards and the plaques over the scene.
bool FramesTexts(const Engine::Image& image) {
    const auto& sprite = image.Shown();
    if (!sprite) return false;
    for (const char* kind : {"U_Panel", "U_Frame", "U_Result", "U_ResourceBar", "U_ResourcePill", "U_TowerCounter"})
        if (sprite->name.find(kind) != std::string::npos) return true;
    return false;
}

Engine::Rect CanvasRect(const Engine::Node& node) {
    const Engine::Rect& r = node.GetComponent<Engine::RectTransform>()->GetRect();
    const Engine::Affine2D m = Engine::Canvas::ToCanvasSpace(node);
    const Engine::Vector2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Where the text's letters are drawn: its preferred size, placed in its
// rectangle by its alignment (a text longer than its rectangle runs past it).
Engine::Rect DrawnBox(const Engine::Text& text) {
    const Engine::Rect box = CanvasRect(text.GetNode());
    const Engine::Vector2 size = text.PreferredSize();
    const float scale = text.GetNode().GetComponent<Engine::RectTransform>()->GetRect().width > 0
                            ? box.width / text.GetNode().GetComponent<Engine::RectTransform>()->GetRect().width
                            : 1;
    const float w = size.x * scale, h = size.y * scale;
    const auto& style = text.Style();
    const float x = style.alignH == Engine::TextAlignH::Left    ? box.x
                    : style.alignH == Engine::TextAlignH::Right ? box.x + box.width - w
                                                                : box.x + (box.width - w) / 2;
    const float y = style.alignV == Engine::TextAlignV::Bottom ? box.y
                    : style.alignV == Engine::TextAlignV::Top  ? box.y + box.height - h
                                                               : box.y + (box.height - h) / 2;
    return {x, y, w, h};
}

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

bool Contains(const Engine::Rect& r, Engine::Vector2 p) { return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height; }

// Texts written on a panel (under it, or with their middle on it) that reach out of it.
std::vector<std::string> TextsOutsideTheirPanels(Engine::Node& ui) {
    std::vector<std::pair<const Engine::Node*, Engine::Rect>> panels;
    ui.Visit([&](Engine::Node& node) {
        const auto* image = node.GetComponent<Engine::Image>();
        if (image != nullptr && image->IsEnabled() && node.ActiveInHierarchy() && FramesTexts(*image)) panels.emplace_back(&node, CanvasRect(node));
    });
    std::vector<std::string> out;
    ui.Visit([&](Engine::Node& node) {
        const auto* text = node.GetComponent<Engine::Text>();
        if (text == nullptr || !text->IsEnabled() || !node.ActiveInHierarchy() || text->GetText().empty()) return;
        const Engine::Rect drawn = DrawnBox(*text);
        const Engine::Vector2 middle{drawn.x + drawn.width / 2, drawn.y + drawn.height / 2};
        const Engine::Rect* panel = nullptr;
        float area = 0;
        for (const auto& [holder, rect] : panels) {
            if (!node.IsDescendantOf(*holder) && !Contains(rect, middle)) continue;
            // The innermost: a framed row inside a panel, not the panel round it.
            if (panel == nullptr || rect.width * rect.height < area) {
                panel = &rect;
                area = rect.width * rect.height;
            }
        }
        if (panel != nullptr && !Inside(drawn, *panel, 4))
            out.push_back(node.Path() + " \"" + text->GetText() + "\"");
    });
    return out;
}

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class LookBook : public ::testing::TestWithParam<Moment> {};

TEST_P(LookBook, TheFrameShowsNoVoidAndNoTextOutsideItsPanel) {
    const Moment& m = GetParam();
    const Testing::TempFolder folder("korvath-lookbook");
    const std::string png = (folder / "frame.png").string();
    Engine::ApplicationOptions options{.screenshotPath = png, .screenshotAt = m.at, .screenshotWidth = m.width,
                                       .screenshotHeight = m.height, .dataDir = (folder / "data").string(),
                                       .assetsDir = KORVATH_SOURCE_DIR "/assets"};
    options.generatedAssetsDir = KORVATH_BINARY_DIR "/assets";
    options.language = m.language;
    options.seed = 3;
    if (m.recording != nullptr) options.playPath = std::string(KORVATH_SOURCE_DIR) + "/tools/lookbook/moments/" + m.recording + ".txt";
    Engine::Application app(options);
    ASSERT_EQ(app.Start(), 0);
    GameBootstrap game(app);
    if (m.recording == nullptr) {
        // The look book's school: three arenas, the plot left over locked, coins to spend.
        auto& settings = GameEntry::Setting();
        settings.SetString("SchoolInfo_1", ReadSource("tools/lookbook/school/School.json"));
        SettingExtension::SetGameVersion(settings, Constant::Configs::GameVersion);
        SettingExtension::SetCoinCount(settings, 123456);
    }
    game.StartGame();
    // Nothing the game draws is this colour: where it shows, nothing was drawn.
    const Engine::Color clear{1, 0, 1, 1};
    app.Renderer().SetClearColor(clear);
    // The camera carries the school's day sky wherever it looks; a mini-game must
    // dress its own view, so there the sky counts as void too.
    const Engine::Subscription skyOff = app.Loop().Add(Engine::FramePhase::EndOfFrame, [](float, float) {
        const BICamera* camera = GameEntry::MoveCamera();
        const IGameController* controller = IGameController::Instance();
        if (camera == nullptr || controller == nullptr) return;
        if (Engine::Node* sky = camera->GetNode().Find("Sky")) sky->SetActive(controller->CurrentMode() == GameModeKind::Business);
    });
    ASSERT_EQ(app.Run(), 0);

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "no frame was written";
    std::size_t voids = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
        voids += pixels[i * 4] == 255 && pixels[i * 4 + 1] == 0 && pixels[i * 4 + 2] == 255;
    stbi_image_free(pixels);
    EXPECT_LT(static_cast<double>(voids) / (static_cast<double>(w) * h), 0.005) << voids << " pixels of void";

    const std::vector<std::string> outside = TextsOutsideTheirPanels(GameEntry::UI().Root());
    EXPECT_TRUE(outside.empty()) << outside.size() << " texts outside their panels, first: " << outside.front();
}

// One moment per mode, each on a shape other than the design's and in turn in
// either language; the result panels of both duels are among them, and the battle
// and the tower pinched out as far as they let the view go.
INSTANTIATE_TEST_SUITE_P(Moments, LookBook,
                         ::testing::Values(Moment{"school_landscape_zh", nullptr, 20, 1200, 600, "zh"},
                                           Moment{"tower_win_tablet_en", "TowerDuel", 25.6, 1536, 2048, "en"},
                                           Moment{"tower_aim_tall_en", "TowerDuel", 1.7, 1080, 2400, "en"},
                                           Moment{"tower_lose_tall_zh", "TowerMiss", 10.9, 1080, 2400, "zh"},
                                           Moment{"stealth_win_landscape_en", "StealthWin", 14.7, 1200, 600, "en"},
                                           Moment{"battle_attack_tablet_zh", "Battle", 17.2, 1536, 2048, "zh"},
                                           Moment{"battle_lost_tall_zh", "BattleLose", 12.9, 1080, 2400, "zh"},
                                           Moment{"battle_ring_landscape_en", "Battle", 5.9, 1200, 600, "en"},
                                           Moment{"battle_pinched_out_tablet_en", "BattlePinchOut", 7, 1536, 2048, "en"},
                                           Moment{"tower_pinched_out_tablet_zh", "TowerPinchOut", 3.5, 1536, 2048, "zh"}),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvath
