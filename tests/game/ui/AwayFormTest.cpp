// How long the school ran alone, as the away panel says it in each language.
#include "../GameTestHost.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/ui/AwayForm.h"

#include <gtest/gtest.h>

namespace Korvath {
namespace {

TEST(AwayFormTime, UnderAnHourItSaysMinutesAndSecondsFromAnHourOnHoursAndMinutes) {
    const struct {
        const char* language;
        double seconds;
        const char* text;
    } cases[] = {
        {"en", 77, "The school ran for 1 min 17 s"},
        {"en", 59.9, "The school ran for 0 min 59 s"},
        {"en", 3599, "The school ran for 59 min 59 s"},
        {"en", 3600, "The school ran for 1 h 0 min"},
        {"en", 2 * 3600 + 17 * 60 + 40, "The school ran for 2 h 17 min"},
        {"zh", 77, "武馆照常营业了 1 分 17 秒"},
        {"zh", 8 * 3600, "武馆照常营业了 8 小时 0 分钟"},
    };
    for (const auto& c : cases) {
        Testing::GameTestHost host({.language = c.language, .terms = true, .name = "korvath-away-time"});
        Engine::Node node("TxtTime");
        auto& text = node.AddComponent<Engine::Text>();
        AwayForm::ShowTimeAway(text, c.seconds);
        EXPECT_EQ(text.GetText(), c.text) << c.language << " " << c.seconds << " s";
        // The panel opened again for a longer absence switches its term back.
        AwayForm::ShowTimeAway(text, 3 * 3600);
        EXPECT_NE(text.GetText(), c.text);
    }
}

}  // namespace
}  // namespace Korvath
