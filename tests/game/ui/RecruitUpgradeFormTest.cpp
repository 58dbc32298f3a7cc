/*
 * Buys a recruiting level through the real pop-up and checks that the running business mode spawns
 * trainees at the new rate. The fixture loads the tables, opens a session with a new school and
 * enters the business mode, in that order, before a test opens the form. The school, the saved
 * balance, the mode's interval and the form's text are then compared before and after the tap.
 */
#include "UpgradeScreenHelpers.h"

#include "game/data/DREntity.h"
#include "game/data/DRRole.h"
#include "game/flow/GameController.h"
#include "game/school/BusinessMode.h"
#include "game/ui/RecruitUpgradeForm.h"
#include "game/save/SettingExtension.h"
#include "game/ui/UpgradeItem.h"

#include <gtest/gtest.h>

namespace Korvath {
namespace {

// The recruit screen over the real controller and business mode: what the row
// buys is what the school's spawning uses.
class RecruitUpgradeFormTest : public ::testing::Test {
protected:
    RecruitUpgradeFormTest() {
        Parse<DREntity>("Entity");
        Parse<DRRole>("Role");
        GameController& controller = host.OpenSession();
        // The school is replaced before the mode is entered, so the mode starts on the new one.
        controller.SchoolState() = SchoolInfo::Create(1);
        controller.EnterMode(std::make_unique<BusinessMode>(), {});
    }

    // Reads the shipped table from the source tree and shows the parser's error text if it fails.
    template <typename TRow>
    static void Parse(const char* name) {
        std::string error;
        EXPECT_TRUE(GameEntry::DataTable().CreateDataTable<TRow>().ParseText(
            Testing::ReadSourceFile(std::string("assets/Game/DataTables/") + name + ".txt"), name, error))
            << error;
    }
    RecruitUpgradeForm& Open() { return Testing::OpenPopup<RecruitUpgradeForm>(host, UIFormId::RecruitUpgradeForm); }
    // Needs the business mode to be current, as the constructor leaves it; for another mode the
    // cast gives null.
    static BusinessMode& Mode() { return *dynamic_cast<BusinessMode*>(GameController::Instance().GameMode()); }
    static std::string Efficiency(const RecruitUpgradeForm& form) {
        return Testing::TextAt(form.GetNode(), "Frame/Info/TxtEfficiencyRow/TxtEfficiency");
    }

    Testing::ScreenTestHost host;

private:
};

TEST_F(RecruitUpgradeFormTest, RaisingRecruitingShortensTheSpawnIntervalAndKeepsTheBoughtLevelAcrossOpenings) {
    // Writes the balance directly, with no coin event, so it has to happen before the form opens
    // and reads it.
    GameEntry::Setting().SetString(std::string(SettingExtension::kCoinCount), "300");
    RecruitUpgradeForm& form = Open();
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 10.0f);
    EXPECT_EQ(Efficiency(form), "10 trainees walk in per minute");

    host.Tap(form.Item()->BtnUpgrade());
    host.Frames();
    EXPECT_EQ(GameController::Instance().SchoolState()->Recruit->Level, 2);
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), 0);
    // The interval is 60 s over the rate, so it falls from 6 s to about 4.11 s. The text below
    // rounds the rate of 14.6 to 15.
    EXPECT_FLOAT_EQ(Mode().SpawnInterval(), 60 / 14.6f) << "the business mode heard the upgrade";
    EXPECT_EQ(Efficiency(form), "15 trainees walk in per minute");

    // Kept across closing only to compare addresses with the reopened form's item.
    UpgradeItem* row = form.Item();
    host.Tap(*form.GetNode().Find("Frame/BtnClose"));
    ASSERT_TRUE(host.FramesUntil([] { return !UIExtension::HasUIForm(GameEntry::UI(), UIFormId::RecruitUpgradeForm); }));
    RecruitUpgradeForm& again = Open();
    EXPECT_EQ(again.Item(), row) << "the one row is kept";
    EXPECT_EQ(again.Item()->UpgradeInfo()->Level(), 2);
}

}  // namespace
}  // namespace Korvath
