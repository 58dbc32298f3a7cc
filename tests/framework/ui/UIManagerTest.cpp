/*
 * Checks opening, stacking, pausing, closing and reuse of forms built from JSON templates in
 * memory. Opening returns a serial id at once, the form appears in a later frame, and closing
 * works immediately and keeps the form for reuse. Test forms write their callbacks into a shared
 * log, so the expected lists fix the order in which forms in a group hear of each other's changes.
 * Depth changes are stored in fields instead, which keeps them out of those lists.
 */
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIManager.h"

#include "../FrameworkTestSupport.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

using Testing::EventRecorder;
using Testing::MemoryAssetLoader;

class TestForm final : public UIFormLogic {
public:
    // Static because the registry builds the forms, leaving no chance to pass a log to each. The
    // fixture points it at its own vector before a form can exist.
    static inline std::vector<std::string>* s_Log = nullptr;
    // Depths start at -1, a value no group in these tests uses, so a missing depth call shows.
    int groupDepth = -1, depthInGroup = -1, inits = 0, opens = 0;
    std::string title;
    Engine::Node* button = nullptr;

    void Read(const nlohmann::json& fields, TemplateContext& context) override {
        title = fields.value("title", "");
        context.ResolveNode(fields, "button", [this](Engine::Node& n) { button = &n; });
    }

protected:
    // The title is set in Read, so Read must run before OnInit for lines such as "Bar init" to
    // carry it.
    void Note(const char* what) { s_Log->push_back(title + " " + what); }
    void OnInit(const std::any&) override { ++inits; Note("init"); }
    void OnRecycle() override { Note("recycle"); }
    void OnOpen(const std::any&) override { ++opens; Note("open"); }
    void OnClose(bool, const std::any&) override { Note("close"); }
    void OnPause() override { Note("pause"); }
    void OnResume() override { Note("resume"); }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    void OnRefocus(const std::any&) override { Note("refocus"); }
    void OnUpdate(float, float) override { Note("update"); }
    void OnDepthChanged(int group, int inGroup) override { groupDepth = group; depthInGroup = inGroup; }
};

class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() : resources(loader), templates(resources, registry), ui(templates, events) {
        TestForm::s_Log = &log;
        registry.Register<TestForm>("TestForm");
        // Each template gives its form the file's name as title and a child for the button
        // reference.
        for (const char* name : {"Bar", "Popup", "Shop"})
            loader.files[std::string("Assets/Game/UI/UIMain/") + name + ".json"] =
                std::string(R"({"name": ")") + name + R"(", "components": [{"type": "TestForm", "title": ")" + name +
                R"(", "button": "Close"}], "children": [{"name": "Close"}]})";
        loader.files["Assets/Game/UI/UIMain/NoLogic.json"] = R"({"name": "NoLogic"})";
        ui.AddUIGroup("Default", 2);
        ui.AddUIGroup("Top", 5);
    }
    // Events go last, so those queued while forms open reach the recorders in the same call.
    void Frame() {
        resources.Update();
        templates.Update();
        ui.Update(0.033f, 0.033f);
        events.Update();
    }
    std::optional<int> Open(const char* name, bool pauseCovered = false, const char* group = "Default", bool multi = true) {
        return ui.OpenUIForm(std::string("Assets/Game/UI/UIMain/") + name + ".json", group, 50, pauseCovered, std::string(name), multi);
    }
    // The cast is unchecked and fits because the forms opened here are TestForms; a null from
    // GetUIForm stays null.
    TestForm* Form(int serial) { return static_cast<TestForm*>(ui.GetUIForm(serial)); }

    // Declared first and so destroyed last: forms may still log while the managers are torn down.
    std::vector<std::string> log;
    MemoryAssetLoader loader;
    ResourceManager resources{loader};
    ComponentRegistry registry;
    EventManager events;
    TemplateManager templates;
    UIManager ui;
};

TEST_F(UIManagerTest, OpenIsAnsweredLaterWithTheFormReadFromItsTemplate) {
    EventRecorder<OpenUIFormSuccessEventArgs> opened(events);
    const auto serial = Open("Bar");
    ASSERT_TRUE(serial.has_value());
    EXPECT_TRUE(ui.IsLoadingUIForm(*serial));
    EXPECT_TRUE(ui.IsLoadingUIForm("Assets/Game/UI/UIMain/Bar.json"));
    EXPECT_FALSE(ui.HasUIForm(*serial));
    Frame();
    TestForm* bar = Form(*serial);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->SerialId(), *serial);
    EXPECT_EQ(bar->button, bar->GetNode().Find("Close"));
    EXPECT_EQ(ui.GetUIForm("Assets/Game/UI/UIMain/Bar.json"), bar);
    EXPECT_EQ(ui.GetUIForm("Assets/Game/UI/UIMain/Bar.json", "Top"), nullptr);
    EXPECT_TRUE(ui.HasUIForm("Assets/Game/UI/UIMain/Bar.json", "Default"));
    ASSERT_EQ(opened.received.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(opened.received[0]), "Bar");
    EXPECT_EQ(log, (std::vector<std::string>{"Bar init", "Bar open", "Bar update"}));
}

TEST_F(UIManagerTest, FormsLearnTheirGroupDepthAndPlaceAndMoveWhenOthersOpenAndClose) {
    const int bar = *Open("Bar");
    Frame();
    EXPECT_EQ(Form(bar)->groupDepth, 2);
    EXPECT_EQ(Form(bar)->depthInGroup, 1);
    const int popup = *Open("Popup");
    const int top = *Open("Shop", false, "Top");
    Frame();
    EXPECT_EQ(Form(bar)->depthInGroup, 1);
    EXPECT_EQ(Form(popup)->depthInGroup, 2);
    EXPECT_EQ(Form(top)->groupDepth, 5);
    EXPECT_EQ(Form(top)->depthInGroup, 1);
    // The top form is drawn last inside its group.
    EXPECT_EQ(&Form(popup)->GetNode(), ui.UIGroupNode("Default")->Child(1));

    // Places count from 1 at the bottom. Refocusing moves bar from 1 to 2 and popup down to 1, and
    // closing popup puts bar back at 1, each without waiting for a frame.
    ui.RefocusUIForm(bar);
    EXPECT_EQ(Form(bar)->depthInGroup, 2);
    EXPECT_EQ(Form(popup)->depthInGroup, 1);
    ui.CloseUIForm(popup);
    EXPECT_EQ(Form(bar)->depthInGroup, 1);
    ui.SetUIGroupDepth("Default", 3);
    EXPECT_EQ(Form(bar)->groupDepth, 3);
}

TEST_F(UIManagerTest, PauseCoveredFormStopsTheFormsBelowAndCoveringIsReported) {
    const int bar = *Open("Bar");
    Frame();
    log.clear();
    const int popup = *Open("Popup", true);
    Frame();
    EXPECT_TRUE(Form(bar)->IsPaused());
    EXPECT_TRUE(Form(bar)->IsCovered());
    // Bar gets no update line: it was paused before the forms were updated.
    EXPECT_EQ(log, (std::vector<std::string>{"Popup init", "Popup open", "Bar cover", "Bar pause", "Popup update"}));
    log.clear();
    ui.CloseUIForm(popup);
    Frame();
    // Resume comes before reveal here, the mirror of cover before pause on the way in.
    EXPECT_EQ(log, (std::vector<std::string>{"Popup close", "Bar resume", "Bar reveal", "Popup recycle", "Bar update"}));
}

TEST_F(UIManagerTest, ClosedFormsAreRecycledNotRebuilt) {
    const int first = *Open("Popup");
    Frame();
    TestForm* form = Form(first);
    ui.CloseUIForm(first);
    EXPECT_FALSE(ui.HasUIForm(first));
    EXPECT_FALSE(form->GetNode().ActiveSelf());
    EXPECT_EQ(ui.RecycledCount(), 1);
    const int second = *Open("Popup");
    EXPECT_NE(second, first);
    // Even a recycled form counts as loading until the next frame, so callers see the same
    // sequence as for a new one.
    EXPECT_TRUE(ui.IsLoadingUIForm(second));
    Frame();
    // The same object comes back under a new serial. It is opened twice but inited once, and the
    // loader has seen one request.
    EXPECT_EQ(Form(second), form);
    EXPECT_EQ(form->SerialId(), second);
    EXPECT_EQ(form->inits, 1);
    EXPECT_EQ(form->opens, 2);
    EXPECT_TRUE(form->GetNode().ActiveSelf());
    EXPECT_EQ(loader.requests, 1);
}

TEST_F(UIManagerTest, SingleInstanceRefusesWhileOpenOrLoadingMultiInstanceOpensAnother) {
    EXPECT_TRUE(Open("Bar", false, "Default", false).has_value());
    EXPECT_FALSE(Open("Bar", false, "Default", false).has_value());  // still loading
    Frame();
    EXPECT_FALSE(Open("Bar", false, "Default", false).has_value());  // open
    // The helper's multi argument defaults to true, so a second Bar may open beside the first.
    const auto again = Open("Bar");
    Frame();
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(ui.GetUIForms("Default").size(), 2u);
}

TEST_F(UIManagerTest, CloseWhileLoadingCancelsAndFailuresAreEvents) {
    EventRecorder<OpenUIFormSuccessEventArgs> opened(events);
    EventRecorder<OpenUIFormFailureEventArgs> failed(events);
    std::vector<std::string> errors;
    // The recorder's list holds user data, so the messages are collected here.
    failed.onEvent = [&](const OpenUIFormFailureEventArgs& e) { errors.push_back(e.ErrorMessage); };
    const int cancelled = *Open("Bar");
    ui.CloseUIForm(cancelled);
    Open("Popup");
    ui.CloseAllLoadingUIForms();
    Open("NoLogic");
    Open("Bar", false, "Nowhere");
    Frame();
    EXPECT_TRUE(opened.received.empty());
    EXPECT_FALSE(ui.HasUIForm(cancelled));
    ASSERT_EQ(errors.size(), 2u);
    // Nowhere was requested last but fails first; missing form logic shows only after the template
    // is built.
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("no form logic"), std::string::npos);
}

TEST_F(UIManagerTest, CloseAllLoadedClosesEveryGroup) {
    Open("Bar");
    Open("Shop", false, "Top");
    Frame();
    ui.CloseAllLoadedUIForms();
    EXPECT_TRUE(ui.GetUIForms("Default").empty());
    EXPECT_TRUE(ui.GetUIForms("Top").empty());
    EXPECT_EQ(ui.RecycledCount(), 2);
}

// Records each depth it is told, so the test sees the calls and not just the last value.
class DepthHelper final : public UIGroupHelper {
public:
    void SetDepth(int depth) override { depths.push_back(depth); }
    std::vector<int> depths;
};

TEST_F(UIManagerTest, GroupHelpersLearnTheirGroupDepth) {
    // Set before AddUIGroup, because groups that already exist get no helper. Helped is then told
    // 4 when added and 6 on the change.
    ui.SetUIGroupHelperCreator([](Engine::Node& node) -> UIGroupHelper& { return node.AddComponent<DepthHelper>(); });
    ui.AddUIGroup("Helped", 4);
    ui.SetUIGroupDepth("Helped", 6);
    auto* helper = dynamic_cast<DepthHelper*>(ui.GetUIGroupHelper("Helped"));
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(&helper->GetNode(), ui.UIGroupNode("Helped"));
    EXPECT_EQ(helper->depths, (std::vector<int>{4, 6}));
    EXPECT_EQ(ui.GetUIGroupHelper("Default"), nullptr);  // added before the creator
}

}  // namespace
}  // namespace Korvath::Framework
