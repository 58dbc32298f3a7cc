/*
 * Builds a small scene into an Application that has already been started, since it uses the
 * texture factory and the services. It draws a two-part atlas in memory, uploads it, and hangs
 * tinted sprites, a sign with text and a dim global light under the world root, with one label
 * under the screen root. A further row of sprites comes from an atlas asset and is added by the
 * load callback. The only motion is a frame update that turns one sprite; its subscription is
 * returned, and the caller must keep it for the turning to go on.
 */
#include "engine/app/Application.h"
#include "engine/app/DemoScenes.h"
#include "engine/app/EngineServices.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/GlobalLight.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextMesh.h"
#include "engine/core/Log.h"

#include <cmath>
#include <vector>

namespace Korvath::Engine {

namespace {

// Text placed in design pixels on the screen root: never lit.
class ScreenLabel : public Drawable {
public:
    ScreenLabel(std::string text, TextStyle style, Rect rect) : m_Text(std::move(text)), m_Style(style), m_Rect(rect) {}
    // Passes the text on with the node's current world matrix at each collection, so moving the
    // node moves the label without any update here.
    void CollectDraw(DrawList& list) const override {
        SortKey key;
        TextRenderer::Current().Draw(m_Text, m_Style, m_Rect, GetNode().WorldMatrix(), key, false, list);
    }

private:
    std::string m_Text;
    TextStyle m_Style;
    Rect m_Rect;
};

// A 128 × 64 atlas drawn in code: a soft disc on the left, a bordered panel on
// the right (for 9-slicing).
std::vector<std::uint8_t> MakeAtlas() {
    std::vector<std::uint8_t> rgba(128 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Four bytes per pixel, row after row: x = 64, y = 1 starts at byte (128 + 64) * 4 =
            // 768. The cast makes the sum in size_t.
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 128 + x) * 4];
            std::uint8_t v = 255, a = 0;
            if (x < 64) {
                // 31.5 is the middle of pixels 0 to 63, which keeps the disc symmetric.
                const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f);
                // Opaque up to a distance of 30.5, then fading to nothing at 31.5, which gives a
                // soft edge one pixel wide: at distance 31 alpha is 0.5 * 255, cut to 127. The
                // clamp keeps the corners, about 44.5 away, at 0.
                a = static_cast<std::uint8_t>(Mathf::Clamp01(31.5f - d) * 255);
                v = d > 26 ? 120 : 255;
            } else {
                const int px = x - 64;
                // px counts from the panel's own left edge, so the dark frame is 8 pixels wide on
                // all four sides: 0 to 7 and 56 to 63.
                const bool border = px < 8 || px >= 56 || y < 8 || y >= 56;
                a = 255;
                v = border ? 90 : 235;
            }
            // Equal channels give a plain grey, leaving the hue to the SetColor calls on the
            // sprites.
            p[0] = p[1] = p[2] = v;
            p[3] = a;
        }
    }
    return rgba;
}

}  // namespace

DemoUpdates BuildEngineDemo(Application& app) {
    DemoUpdates updates;
    const std::vector<std::uint8_t> pixels = MakeAtlas();
    const TextureId atlas = app.Textures().CreateTexture(128, 64, pixels);
    // Disc and panel share one texture and differ only in their rect. Both rects must match the
    // halves that MakeAtlas fills: x 0 to 63 and 64 to 127.
    const Sprite disc{.name = "Disc", .texture = atlas, .textureWidth = 128, .textureHeight = 64, .rect = {0, 0, 64, 64}};
    // The 16-pixel borders hold the 8-pixel dark frame and 8 pixels of the light inside, leaving a
    // plain 32 by 32 centre to stretch. A border under 8 would put part of the frame into the
    // stretched area.
    const Sprite panel{.name = "Panel", .texture = atlas, .textureWidth = 128, .textureHeight = 64,
                       .rect = {64, 0, 64, 64}, .borderLeft = 16, .borderBottom = 16, .borderRight = 16, .borderTop = 16};
    const Sprite solid{.name = "Solid", .rect = {0, 0, 100, 100}};
    Node& world = app.WorldRoot();

    Node& ground = world.CreateChild("Ground");
    // 10.8 by 19.2 has the 9:16 shape of the default 1080x1920 screenshot.
    ground.SetLocalScale({10.8f, 19.2f, 1});
    auto& groundSprite = ground.AddComponent<SpriteRenderer>();
    groundSprite.SetSprite(solid);
    groundSprite.SetColor(Color::FromHex("#3c7a4a"));
    groundSprite.SetSortingLayer("Background");

    const Color colours[] = {Color::FromHex("#e0b050"), Color::FromHex("#d05040"), Color::FromHex("#5090e0")};
    for (int i = 0; i < 3; ++i) {
        Node& n = world.CreateChild("Disc");
        // Places the three discs at x = -3, 0 and 3.
        n.SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), 3.5f, 0});
        n.SetLocalScale({2, 2, 1});
        auto& r = n.AddComponent<SpriteRenderer>();
        r.SetSprite(disc);
        r.SetColor(colours[i]);
    }

    Node& sign = world.CreateChild("Sign");
    sign.SetLocalPosition({0, 0.5f, 0});
    sign.SetLocalEulerZ(-8);
    auto& signSprite = sign.AddComponent<SpriteRenderer>();
    signSprite.SetSprite(panel);
    signSprite.SetDrawMode(SpriteDrawMode::Sliced);
    signSprite.SetSize({7, 2});
    signSprite.SetColor(Color::FromHex("#f0d8a8"));
    // A child of the sign, so it takes on the sign's position and its tilt of -8 degrees.
    Node& title = sign.CreateChild("Title");
    auto& titleText = title.AddComponent<TextMesh>();
    titleText.SetText("Korvath 武馆");
    titleText.SetStyle({.fontSize = 0.9f, .color = Color::FromHex("#602010"), .bold = true});
    // Slightly smaller than the 7 by 2 sign, leaving 0.25 at the left and right and 0.2 above and
    // below.
    titleText.SetRectSize({6.5f, 1.6f});
    titleText.SetOrderInLayer(1);

    // A spinning, tinted sprite and its mirror image.
    Node& spinner = world.CreateChild("Spinner");
    spinner.SetLocalPosition({-2.5f, -3.5f, 0});
    auto& spinnerSprite = spinner.AddComponent<SpriteRenderer>();
    spinnerSprite.SetSprite(panel);
    spinnerSprite.SetColor(Color::FromHex("#a060d0"));
    spinner.SetLocalScale({2.5f, 1.5f, 1});
    Node& mirror = world.CreateChild("Mirror");
    mirror.SetLocalPosition({2.5f, -3.5f, 0});
    // The negative x scale does the mirroring. This node shows the disc at a fixed 30 degrees and
    // is not touched by the update below.
    mirror.SetLocalScale({-2.5f, 1.5f, 1});
    mirror.SetLocalEulerZ(30);
    auto& mirrorSprite = mirror.AddComponent<SpriteRenderer>();
    mirrorSprite.SetSprite(disc);
    mirrorSprite.SetColor(Color::FromHex("#50d0c0"));
    NodeHandle spinnerHandle = spinner.Handle();
    // Captures a handle, not the node: the update can outlive the spinner, and then Get gives null
    // and the frame does nothing. At the fixed step of 1/30 s, 45 degrees a second is 1.5 degrees
    // a frame, a full turn in 8 seconds.
    updates.push_back(app.Loop().Add(FramePhase::TweensAndAnimators, [spinnerHandle](float elapsed, float) {
        if (Node* n = spinnerHandle.Get()) n->SetLocalEulerZ(n->LocalEulerZ() + 45 * elapsed);
    }));

    // Sprites from the atlases the build packs from art/: every sprite of the UI
    // atlas in a row, and its 9-slice button stretched into a banner.
    Node& row = world.CreateChild("Atlas Row");
    row.SetLocalPosition({0, -6.5f, 0});
    NodeHandle rowHandle = row.Handle();
    app.Services().Assets().LoadAsset(
        "Assets/Game/SpriteAtlas/UI.spriteatlas", AssetType::SpriteAtlas, 0,
        {.onSuccess =
             [rowHandle](const AssetHandle& asset, const std::any&) {
                 Node* parent = rowHandle.Get();
                 const std::shared_ptr<const SpriteAtlas> atlas = asset->Atlas();
                 // The row may be gone by the time the asset arrives, or the asset may hold no
                 // atlas; either way the scene stays as it is.
                 if (parent == nullptr || atlas == nullptr) return;
                 const auto& names = atlas->SpriteNames();
                 for (std::size_t i = 0; i < names.size(); ++i) {
                     Node& n = parent->CreateChild(names[i]);
                     // Five to a line: sprite 7 lands in column 2 of the second line, at x = 0, y
                     // = -1.5. The division i / 5 must stay in integers, before the cast, or the
                     // lines would slope.
                     n.SetLocalPosition({-3.6f + 1.8f * static_cast<float>(i % 5), -1.5f * static_cast<float>(i / 5), 0});
                     n.AddComponent<SpriteRenderer>().SetSprite(atlas->GetSprite(names[i]));
                 }
                 // The banner is made only if the atlas has this sprite. It sits 1.6 above the
                 // first line of the row.
                 if (auto button = atlas->GetSprite("U_Button")) {
                     Node& banner = parent->CreateChild("Banner");
                     banner.SetLocalPosition({0, 1.6f, 0});
                     auto& r = banner.AddComponent<SpriteRenderer>();
                     r.SetSprite(button);
                     r.SetDrawMode(SpriteDrawMode::Sliced);
                     r.SetSize({8, 1.2f});
                 }
             },
         .onFailure = [](const std::string&, const std::string& error, const std::any&) {
             // A failed load costs only the row and the banner; the rest of the scene does not
             // depend on it.
             Log::Warning("Engine demo without atlas sprites: {0}", error);
         }});

    world.CreateChild("Global Light").AddComponent<GlobalLight>().SetIntensity(0.23f);

    Node& hud = app.ScreenRoot().CreateChild("Hud");
    // Spans x 40 to 1040 and y 1700 to 1860. It hangs from the screen root, apart from the world
    // nodes above.
    hud.AddComponent<ScreenLabel>("Night falls · 夜幕降临",
                                  TextStyle{.fontSize = 64, .color = Color::White(), .outlineWidth = 4},
                                  Rect{40, 1700, 1000, 160});
    // Holds just the spinner's subscription; the sprites and texts need no update of their own.
    return updates;
}

}  // namespace Korvath::Engine
