/*
 * Builds one record of several entity data kinds and checks the type id each constructor fixes and
 * the defaults it leaves, with no game running.
 */
#include "game/entities/EntityData.h"

#include <gtest/gtest.h>

using namespace Korvath;

TEST(EntityData, ConstructorsGiveTheirTypeIdsAndDefaults) {
    const EmptyAreaData empty(-1, -9, "TrainingArea0", 0);
    EXPECT_EQ(empty.TypeId(), 2);
    const ProgressBarData bar(-2, -9, 0.25f);
    EXPECT_EQ(bar.TypeId(), 3);
    EXPECT_EQ(bar.ParentTransformPath, "") << "no path: the parent's root";
    const ArenaData arena(-3, -9, "Arena", 1, nullptr, true);
    EXPECT_EQ(arena.TypeId(), -1);
    const TrainerData trainer(-4, -9, "", nullptr);
    EXPECT_EQ(trainer.Index, -1);
    // Null is accepted for the second argument, so a record can be built without any loaded data.
    const TraineeData trainee(-5, nullptr, Direction::Left);
    EXPECT_EQ(trainee.Status, TraineeStatus::Free);
    EXPECT_EQ(trainee.Scale, (Engine::Vector3{1, 1, 1}));
    EXPECT_FALSE(trainee.UseNativeScale);
}
