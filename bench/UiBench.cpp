// Cost of the UI per frame on a busy screen: a form of 20 rows × 10 graphics
// (200 images, sliced and filled) over a full-screen backdrop, and a recycling
// list flung through a thousand items. The frame budget at 30 fps is 33 ms; the
// UI should take a small fraction of it.
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

using namespace Korvath::Engine;

namespace {

// The row and cell references point into the tree owned by the returned pointer, so a caller must
// hold that pointer for as long as it measures. One Sprite is shared by the 200 cells.
std::unique_ptr<Node> MakeForm() {
    auto root = std::make_unique<Node>("Form");
    root->AddComponent<Canvas>();
    Node& backdrop = root->CreateChild("Backdrop");
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->textureWidth = sprite->textureHeight = 256;
    sprite->rect = {0, 0, 64, 64};
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 16;
    for (int r = 0; r < 20; ++r) {
        Node& row = backdrop.CreateChild("Row");
        auto& rt = row.AddComponent<RectTransform>();
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({-40, 90});
        // Anchored to the top edge with the pivot on its own top, a row hangs downward. Height 90
        // at a pitch of 95 leaves a gap of 5: row 0 starts 20 below the top, and row 19 starts at
        // 1825 and ends at 1915.
        rt.SetAnchoredPosition({0, -20.0f - r * 95});
        for (int c = 0; c < 10; ++c) {
            Node& cell = row.CreateChild("Cell");
            auto& crt = cell.AddComponent<RectTransform>();
            // Cell c takes one tenth of the row's width: cell 3 spans 0.3 to 0.4. The negative
            // size delta then shrinks it by 8 in each direction, which leaves gaps between
            // neighbours.
            crt.SetAnchors({c / 10.0f, 0}, {(c + 1) / 10.0f, 1});
            crt.SetSizeDelta({-8, -8});
            auto& image = cell.AddComponent<Image>();
            image.SetSprite(sprite);
            image.SetType(c % 2 == 0 ? ImageType::Sliced : ImageType::Filled);
            image.SetFillAmount(0.6f);
        }
    }
    return root;
}

void BM_UiRaycastBusyForm(benchmark::State& state) {
    // Raycast is given only a point and finds the form by itself, so this local has to stay alive
    // through the loop even though nothing below names it.
    auto form = MakeForm();
    float y = 0;
    for (auto _ : state) {
        // The ray walks down the screen, so successive casts meet different rows. It goes 37, 74
        // and on to 1924, the first value above 1900, and then starts again at 0.
        y = y > 1900 ? 0 : y + 37;
        benchmark::DoNotOptimize(EventSystem::Raycast({540, y}));
    }
}
BENCHMARK(BM_UiRaycastBusyForm);

void BM_UiCollectDrawBusyForm(benchmark::State& state) {
    auto form = MakeForm();
    DrawList list;
    for (auto _ : state) {
        // Emptied on each pass so that one iteration stands for one frame. Without it the list
        // would keep growing and the item counter below would report a sum over all frames.
        list.Clear();
        form->Visit([&](Node& n) {
            for (const auto& c : n.Components())
                if (auto* d = dynamic_cast<Drawable*>(c.get()); d != nullptr && d->IsActiveAndEnabled())
                    d->CollectDraw(list);
        });
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Items().size());
}
BENCHMARK(BM_UiCollectDrawBusyForm)->Unit(benchmark::kMicrosecond);

void BM_UiLoopListFlingFrame(benchmark::State& state) {
    auto root = std::make_unique<Node>("Canvas");
    root->AddComponent<Canvas>();
    Node& view = root->CreateChild("List");
    view.AddComponent<RectTransform>().SetSizeDelta({1000, 1200});
    auto& list = view.AddComponent<LoopListView>();
    auto& content = view.CreateChild("Content").AddComponent<RectTransform>();
    LoopListRows rows;
    rows.create = [] {
        auto row = std::make_unique<Node>("Row");
        row->AddComponent<RectTransform>();
        row->AddComponent<Image>();
        return row;
    };
    list.Initialize(content, std::move(rows), {.itemHeight = 150, .spacing = 10});
    list.SetListItemCount(1000);
    EventSystem events;
    // No ScrollRect is added here by name; the lookup relies on the LoopListView to supply one.
    auto* scroll = view.GetComponent<ScrollRect>();
    for (auto _ : state) {
        // A list at rest would measure idle frames, so a stopped one is sent back to item 0 and
        // flung again. At 20000 units per second a frame of 1/30 s moves about 667 units, roughly
        // four rows of 150 plus 10 spacing.
        if (scroll->Velocity().y == 0) list.MovePanelToItemIndex(0), scroll->SetVelocity({0, 20000});
        events.Update(1.0f / 30);
    }
    state.counters["rows"] = list.CreatedRowCount();
}
BENCHMARK(BM_UiLoopListFlingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
