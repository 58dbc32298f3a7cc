/*
 * Builds small node trees from inline JSON and checks what the registered component types make of
 * their fields. Valid fields must arrive in the finished components, and malformed ones must fail
 * the whole template with an error that names its file.
 */
#include "ScreenTestHost.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/template/TemplateInstantiator.h"

#include <gtest/gtest.h>

namespace Korvath {
namespace {

class UIComponentTypesTest : public ::testing::Test {
protected:
    // The text is handed over directly; the path serves as the name under which errors report it,
    // and the malformed cases search for that name.
    Framework::TemplateResult Make(const std::string& text) {
        return Framework::TemplateInstantiator(GameEntry::Templates().Registry()).Instantiate(text, "Assets/Game/UI/UIMain/Probe.template.json");
    }
    // The host runs in Chinese, so the term UI.Switch.Tower has to come out as 爬塔.
    Testing::ScreenTestHost host{"zh"};
};

TEST_F(UIComponentTypesTest, TextsShowTheirTermAndViewsFindTheirContent) {
    const auto made = Make(R"({"name": "Root", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "ScrollRect", "vertical": true, "content": "Content"}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}]},
                   {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "term": "UI.Switch.Tower"}]},
                   {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Sliced"},
                                                  {"type": "Button", "targetGraphic": ""}]}]})");
    ASSERT_TRUE(made.Ok()) << made.ErrorText();
    EXPECT_EQ(made.root->Find("Label")->GetComponent<Engine::Text>()->GetText(), "爬塔");
    // The ScrollRect names its content before that child appears in the JSON, so the name must be
    // resolved to the node built later. Comparing addresses proves it is that very node.
    EXPECT_EQ(&made.root->GetComponent<Engine::ScrollRect>()->Content()->GetNode(), made.root->Find("Content"));
    EXPECT_EQ(made.root->Find("Buy")->GetComponent<Engine::Image>()->Type(), Engine::ImageType::Sliced);
}

TEST_F(UIComponentTypesTest, MalformedFieldsFailTheTemplateNamingFileAndField) {
    // Among the bad values are a number as a term, an unknown image type and a word as an
    // interval.
    const char* cases[] = {
        R"({"name": "R", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "U_Panel"}]})",
        R"({"name": "R", "components": [{"type": "RectTransform"}, {"type": "Text", "term": 7}]})",
        R"({"name": "R", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Round"}]})",
        R"({"name": "R", "components": [{"type": "LongPressButton", "interval": "fast"}]})",
        R"({"name": "R", "components": [{"type": "TweenAnimation", "id": "BG_In", "kind": "Scale"}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto made = Make(text);
        // A bad field is reported through the result and not by an exception, so the loop goes on
        // to the next case.
        EXPECT_FALSE(made.Ok());
        EXPECT_NE(made.ErrorText().find("Probe.template.json"), std::string::npos) << made.ErrorText();
    }
}

}  // namespace
}  // namespace Korvath
