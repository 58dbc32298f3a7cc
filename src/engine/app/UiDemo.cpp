// The UI toolkit on its own: a panel that fades and pops in, a sliced frame,
// a progress bar and a cool-down dial that fill, and a recycling list of a
// hundred rows that scrolls itself down and back.
#include "engine/app/Application.h"
#include "engine/app/DemoLayout.h"
#include "engine/app/DemoScenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace Korvath::Engine {

namespace {

// 64 × 64: a bordered panel for 9-slicing (16 px borders) with a light centre.
std::vector<std::uint8_t> MakePanelPixels() {
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            // Distance to the nearest side, 0 on the outermost pixels. At x = 10, y = 30 it is
            // min(10, 30) = 10, which the next line turns into 150.
            const int edge = std::min(std::min(x, 63 - x), std::min(y, 63 - y));
            // The two outer rings, 4 and 12 pixels wide, add up to the sprite's 16-pixel borders,
            // so the middle slice is one flat tone that can stretch without smearing the rim.
            // Change these limits and the borders in BuildUiDemo together.
            const std::uint8_t v = edge < 4 ? 60 : edge < 16 ? 150 : 245;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return rgba;
}

// The Text sits on a child, which leaves the parent free to carry an Image of its own. The list's
// bind callback finds a row's label again by searching for this component.
Text& AddLabel(Node& parent, std::string text, float fontSize, Color color) {
    Node& node = parent.CreateChild("Label");
    Place(node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, 0});
    auto& label = node.AddComponent<Text>();
    label.SetStyle({.fontSize = fontSize, .color = color, .alignH = TextAlignH::Left});
    label.SetText(std::move(text));
    return label;
}

}  // namespace

// Builds the node tree once, then hands two callbacks to the frame loop and returns their
// registrations. The animating callback finds its targets by name, so renaming "Bar", "Fill",
// "Dial" or "List" means changing its paths too.
DemoUpdates BuildUiDemo(Application& app) {
    DemoUpdates updates;
    const std::vector<std::uint8_t> pixels = MakePanelPixels();
    const TextureId texture = app.Textures().CreateTexture(64, 64, pixels);
    // Shared, because the form's frame uses it now and the row factory keeps its own reference for
    // rows made after this function has returned.
    auto panel = std::make_shared<Sprite>(Sprite{.name = "Panel", .texture = texture, .textureWidth = 64,
                                                 .textureHeight = 64, .rect = {0, 0, 64, 64}, .borderLeft = 16,
                                                 .borderBottom = 16, .borderRight = 16, .borderTop = 16});

    Node& canvasNode = app.ScreenRoot().CreateChild("Canvas");
    canvasNode.AddComponent<Canvas>();
    Node& backdrop = canvasNode.CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().SetColor(Color::FromHex("#2a3440"));

    // The form: fades in and pops from 80 % to full size.
    Node& form = canvasNode.CreateChild("Form");
    Place(form, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-120, -240});
    auto& frame = form.AddComponent<Image>();
    frame.SetSprite(panel);
    frame.SetType(ImageType::Sliced);
    frame.SetColor(Color::FromHex("#f0d8a8"));
    // The update callback dereferences this component unchecked, so the form has to carry it
    // before the first frame.
    form.AddComponent<CanvasGroup>();

    Node& title = form.CreateChild("Title");
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120});
    AddLabel(title, "Reception · 前台", 72, Color::FromHex("#602010"));

    Node& bar = form.CreateChild("Bar");
    Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -190}, {-300, 60});
    bar.AddComponent<Image>().SetColor(Color::FromHex("#503020"));
    Node& fillNode = bar.CreateChild("Fill");
    Place(fillNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -12});
    auto& fill = fillNode.AddComponent<Image>();
    fill.SetType(ImageType::Filled);
    fill.SetColor(Color::FromHex("#60c060"));

    Node& dialNode = form.CreateChild("Dial");
    Place(dialNode, {1, 1}, {1, 1}, {1, 1}, {-60, -170}, {100, 100});
    auto& dial = dialNode.AddComponent<Image>();
    dial.SetType(ImageType::Filled);
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillOrigin(FillOrigin::RadialTop);
    dial.SetColor(Color::FromHex("#e0a030"));

    // A hundred rows, of which only the visible few exist.
    Node& listNode = form.CreateChild("List");
    Place(listNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -140}, {-80, -440});
    listNode.AddComponent<Image>().SetColor(Color::FromHex("#c8b088"));
    auto& list = listNode.AddComponent<LoopListView>();
    auto& content = listNode.CreateChild("Content").AddComponent<RectTransform>();
    LoopListRows rows;
    rows.create = [panel] {
        auto row = std::make_unique<Node>("Row");
        row->AddComponent<RectTransform>();
        auto& image = row->AddComponent<Image>();
        image.SetSprite(panel);
        image.SetType(ImageType::Sliced);
        AddLabel(*row, "", 48, Color::FromHex("#302010"));
        return row;
    };
    // Sets both text and colour on each call, since a recycled row still shows its previous index.
    // The index counts from 0: index 0 gives "Desk 1" in white, index 1 gives "Desk 2" in the
    // tint. Both look-ups rely on what create put on the row.
    rows.bind = [](Node& row, int index) {
        row.GetComponentInChildren<Text>()->SetText(fmt::format("Desk {0} · 桌 {0}", index + 1));
        row.GetComponent<Image>()->SetColor(index % 2 == 0 ? Color::White() : Color::FromHex("#e8e0ff"));
    };
    list.Initialize(content, std::move(rows), {.itemHeight = 140, .spacing = 12, .paddingTop = 12});
    list.SetListItemCount(100);

    auto events = std::make_shared<EventSystem>();
    // The callback can outlive the form, so it keeps a handle and does nothing once the node is
    // gone.
    NodeHandle formHandle = form.Handle();
    auto time = std::make_shared<float>(0);
    updates.push_back(app.Loop().Add(FramePhase::TweensAndAnimators, [formHandle, time](float elapsed, float) {
        Node* f = formHandle.Get();
        if (f == nullptr) return;
        *time += elapsed;
        const float t = *time;
        // Runs from 0 to 1 over the first 0.4 seconds and then stays at 1. At t = 0.2 it is 0.5,
        // giving half alpha and a scale of 0.9.
        const float open = Mathf::Clamp01(t / 0.4f);
        f->GetComponent<CanvasGroup>()->SetAlpha(open);
        const float scale = 0.8f + 0.2f * open;
        f->SetLocalScale({scale, scale, 1});
        // The bar refills every 4 seconds and the dial every 2: at t = 5 they stand at 0.25 and
        // 0.5.
        f->Find("Bar/Fill")->GetComponent<Image>()->SetFillAmount(std::fmod(t / 4, 1.0f));
        f->Find("Dial")->GetComponent<Image>()->SetFillAmount(std::fmod(t / 2, 1.0f));
        auto* l = f->Find("List")->GetComponent<LoopListView>();
        // A new target is picked when no scroll is running: the last row from the top, else the
        // first. Without the guard the target would flip back to row 0 as soon as the offset
        // reached 1.
        if (!l->IsScrollingToItem()) l->ScrollToItem(l->ScrollOffset() < 1 ? 99 : 0, 2500);
    }));
    // This capture keeps the event system alive after the function returns.
    updates.push_back(app.Loop().Add(FramePhase::LateUpdate, [events](float elapsed, float) { events->Update(elapsed); }));
    return updates;
}

}  // namespace Korvath::Engine
