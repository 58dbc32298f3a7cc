/*
 * Shows a host entity and a progress bar attached to it in a headless game, then checks the bar's
 * name, parent, placement and progress. The fixture starts the game and fills the Entity table
 * before each test. Both entities are asked for first and looked up after some frames have run,
 * the host before the bar because the bar's record names it as parent.
 */
#include "../GameTestHost.h"
#include "game/entities/ProgressBar.h"
#include "game/entities/EntityExtension.h"
#include "game/flow/GameBootstrap.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;

namespace {

// Adds nothing to Entity; the bar just needs a parent to hang on.
class Host : public Entity {};

// A headless game on the shipped assets, its Entity table naming the bar.
class ProgressBarFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    ProgressBarFixture() : GameTestHost({.name = "korvath-progressbar-test"}, false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        std::string error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<DREntity>().ParseText("\t3\tProgressBar\n", "Entity", error))
            << error;
    }
};

}  // namespace

TEST_F(ProgressBarFixture, AttachesToItsParentWithItsRecordsPlacementAndClampsProgress) {
    const int hostId = EntityExtension::GenerateSerialId();
    GameEntry::Entity().ShowEntity<Host>(hostId, "Assets/Game/Entities/ProgressBar.template.json", "Trainees", 0,
                                         Entity::Wrap(std::make_shared<TraineeData>(hostId, nullptr, Direction::Left)));
    Frames(3);
    auto record = std::make_shared<ProgressBarData>(EntityExtension::GenerateSerialId(), hostId, 0.25f);
    record->Position = {0, 0.8f, 0};
    // Mirrored, with an offset above, so that a bar which ignored its record's placement would
    // fail the checks below.
    record->Scale = {-1, 1, 1};
    ProgressBar::ShowProgressBar(record);
    Frames(4);
    auto* bar = dynamic_cast<ProgressBar*>(GameEntry::Entity().GetEntity(record->Id()));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Name(), "ProgressBar [" + std::to_string(record->Id()) + "]");
    EXPECT_EQ(GameEntry::Entity().GetParentEntity(record->Id()), GameEntry::Entity().GetEntity(hostId));
    EXPECT_EQ(bar->CachedNode().LocalPosition(), (Engine::Vector3{0, 0.8f, 0}));
    EXPECT_EQ(bar->CachedNode().LocalScale(), (Engine::Vector3{-1, 1, 1}));
    EXPECT_FLOAT_EQ(bar->Progress(), 0.25f);

    // Pairs of the value given and the value kept: -0.5 becomes 0 and 1.7 becomes 1.
    const std::pair<float, float> cases[] = {{0.6f, 0.6f}, {-0.5f, 0}, {1.7f, 1}, {1, 1}};
    for (const auto& [given, shown] : cases) {
        bar->UpdateProgress(given);
        EXPECT_FLOAT_EQ(bar->Progress(), shown) << given;
    }
    const Engine::Node* fill = bar->CachedNode().Find("Fill");
    ASSERT_NE(fill, nullptr);
    // Zero is the end of the range where the bar has no length left, so its position must meet
    // that of its parent node.
    bar->UpdateProgress(0);
    EXPECT_FLOAT_EQ(fill->Find("Bar")->Position().x, fill->Position().x) << "an empty bar shrinks to its left end";
}
