/*
 * Checks two sides of the form base class. The first test builds a bare node tree and calls the
 * form's hooks directly to check the sorting arithmetic. The others open a shipped form by its id
 * in a headless game and follow it through loading, lookup by group, fading out and reuse. Opening
 * takes several frames, so they wait until the form is found before touching it.
 */
#include "ScreenTestHost.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/GuiForm.h"
#include "game/ui/SourceBarForm.h"
#include "game/ui/UIExtension.h"

#include <gtest/gtest.h>

namespace Korvath {
namespace {

// Makes the init and depth hooks callable, so a form can be placed without a UI manager.
class ExposedForm final : public GuiForm {
public:
    void Init() { OnInit({}); }
    void Place(int groupDepth, int depthInGroup) { OnDepthChanged(groupDepth, depthInGroup); }
};

// Depth is group * 1000 + place * 100 + the form's own order. At (2, 1) that gives 2105; the
// nested canvas, authored at 8 against 5, keeps its +3 and lands on 2108, the inactive one at 4
// keeps its -1 and lands on 2104.
TEST(GuiForm, SortsAtItsPlaceInTheGroupAndKeepsNestedCanvasOffsets) {
    Engine::Node root("Form");
    root.AddComponent<Engine::Canvas>().SetSortingOrder(5);
    auto& nested = root.CreateChild("Nested").AddComponent<Engine::Canvas>();
    nested.SetSortingOrder(8);
    Engine::Node& hidden = root.CreateChild("Hidden");
    hidden.SetActive(false);
    auto& inactive = hidden.AddComponent<Engine::Canvas>();
    inactive.SetSortingOrder(4);
    auto& form = root.AddComponent<ExposedForm>();
    form.Init();
    ASSERT_EQ(form.OriginalDepth(), 5);

    form.Place(2, 1);
    EXPECT_EQ(form.Depth(), 2 * 1000 + 1 * 100 + 5);
    EXPECT_EQ(nested.SortingOrder(), form.Depth() + 3);
    EXPECT_EQ(inactive.SortingOrder(), form.Depth() - 1) << "inactive canvases move too";

    form.Place(2, 3);
    EXPECT_EQ(form.Depth(), 2305);
    EXPECT_EQ(nested.SortingOrder(), 2308) << "both move by exactly 200";
    // Guards against adding the offset again on a repeated call, which would make the canvases
    // drift upwards.
    form.Place(2, 3);
    EXPECT_EQ(form.Depth(), 2305) << "the same place again changes nothing";
}

class ShippedForms : public ::testing::Test {
protected:
    // Must stay above ui: members are initialised in declaration order, and the game has to exist
    // before its UI manager is fetched.
    Testing::ScreenTestHost host;
    Framework::UIManager& ui = GameEntry::UI();
};

TEST_F(ShippedForms, OpensThroughTheTableOnceAndIsFoundInItsGroup) {
    std::vector<std::string> warnings;
    // The listener writes to a local vector, so it is removed before the test goes on. Exactly one
    // warning is expected from the two calls together.
    const int listener = Engine::Log::AddListener([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::Undefined).has_value());
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::Undefined));
    Engine::Log::RemoveListener(listener);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Can not load UI form '0' from data table.");

    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::SourceBarForm).has_value());
    EXPECT_TRUE(UIExtension::IsLoadingUIForm(ui, UIFormId::SourceBarForm));
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::SourceBarForm).has_value()) << "single instance while loading";
    ASSERT_TRUE(host.FramesUntil([&] { return UIExtension::HasUIForm(ui, UIFormId::SourceBarForm); }));
    EXPECT_FALSE(UIExtension::OpenUIForm(ui, UIFormId::SourceBarForm).has_value()) << "single instance while open";
    EXPECT_EQ(ui.GetUIForms("Bar").size(), 1u);

    GuiForm* bar = UIExtension::GetUIForm(ui, UIFormId::SourceBarForm, "Bar");
    ASSERT_NE(dynamic_cast<SourceBarForm*>(bar), nullptr);
    // The form is open, but a lookup in another group or in an unknown one gives null.
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::SourceBarForm, "Popup"), nullptr);
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::SourceBarForm, "NoSuchGroup"), nullptr);
    EXPECT_EQ(bar->Depth(), 1 * 1000 + 1 * 100 + bar->OriginalDepth()) << "the Bar group sorts at depth 1";
}

TEST_F(ShippedForms, CloseWithFadeFadesForThreeTenthsOfASecondThenCloses) {
    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::SourceBarForm).has_value());
    ASSERT_TRUE(host.FramesUntil([&] { return UIExtension::HasUIForm(ui, UIFormId::SourceBarForm); }));
    GuiForm* bar = UIExtension::GetUIForm(ui, UIFormId::SourceBarForm);
    EXPECT_FLOAT_EQ(bar->CachedCanvasGroup().Alpha(), 1) << "forms appear at once";

    bar->Close(false);
    // About 4/9 of the fade is done, so alpha should be near the middle; the wide bounds do not
    // depend on the exact curve. The 6 frames that follow make 10, one more than the fade needs.
    host.Frames(4);  // 4 of the 9 frames that 0.3 s takes
    ASSERT_TRUE(UIExtension::HasUIForm(ui, UIFormId::SourceBarForm));
    EXPECT_GT(bar->CachedCanvasGroup().Alpha(), 0.2f);
    EXPECT_LT(bar->CachedCanvasGroup().Alpha(), 0.8f);
    host.Frames(6);
    EXPECT_FALSE(UIExtension::HasUIForm(ui, UIFormId::SourceBarForm));

    ASSERT_TRUE(UIExtension::OpenUIForm(ui, UIFormId::SourceBarForm).has_value());
    ASSERT_TRUE(host.FramesUntil([&] { return UIExtension::HasUIForm(ui, UIFormId::SourceBarForm); }));
    // Reuse is why the next check matters: the same canvas group was left faded out by the close.
    EXPECT_EQ(UIExtension::GetUIForm(ui, UIFormId::SourceBarForm), bar) << "the closed instance is reused";
    EXPECT_FLOAT_EQ(bar->CachedCanvasGroup().Alpha(), 1) << "a form faded out on closing opens visible";
}

}  // namespace
}  // namespace Korvath
