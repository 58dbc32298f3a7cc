/*
 * Follows the school's staff through their timed behaviour: the training trainer's pacing, the
 * recruit trainer's first beckoning and the desk trainer's work pose, and checks that they wear
 * their role's sprites. Each test shows a trainer through its spawn function with a role row from
 * the table, then lets game time pass and reads the animation's parameters. Work says whether the
 * trainer is acting, and Type is 0, 1 or 2 for the training, recruit and desk trainers.
 */
#include "../school/ArenaFixture.h"

#include "game/agents/RecruitTrainer.h"
#include "game/agents/RegisteredTrainer.h"
#include "game/agents/TrainingTrainer.h"

using namespace Korvath;

namespace {

class TrainerTest : public Testing::ArenaFixture {
protected:
    // Takes the spawn function as a parameter, so one helper serves the three trainer types; T
    // must be the type that function creates.
    template <typename T>
    T& Show(void (*show)(Framework::EntityManager&, std::shared_ptr<TrainerData>), const DRRole* role, Engine::Vector3 position) {
        auto data = std::make_shared<TrainerData>(EntityExtension::GenerateSerialId(), sceneId, std::string{}, role);
        data->Position = position;
        // Read before the move below, which leaves data empty.
        const int id = data->Id();
        show(GameEntry::Entity(), std::move(data));
        Frames(3);
        auto* trainer = Get<T>(id);
        EXPECT_NE(trainer, nullptr);
        return *trainer;
    }
    [[nodiscard]] static const DRRole* Role(RoleType type) {
        return GameEntry::DataTable().GetDataTable<DRRole>()->GetDataRow([type](const DRRole& r) { return r.Type() == type; });
    }
};

}  // namespace

// The walk starts between roughly 4.5 and 5.8 seconds after the show. It goes 1.6 units right,
// from x = 2.0 to 3.6, then back to the exact start, and teaching begins within 0.2 seconds of the
// return.
TEST_F(TrainerTest, ATrainingTrainerPacesRightAndBackThenTeaches) {
    auto& trainer = Show<TrainingTrainer>(ShowTrainingTrainer, Role(RoleType::Trainer), {2.0f, 0.5f, 0});
    Engine::Node& node = trainer.CachedNode();
    EXPECT_EQ(trainer.Name(), "Training Trainer [" + std::to_string(trainer.Id()) + "]");
    Seconds(4.5f);
    EXPECT_FALSE(trainer.Moving());
    EXPECT_EQ(node.LocalPosition().x, 2.0f);
    Seconds(1.2f);
    ASSERT_TRUE(trainer.Moving());
    EXPECT_GT(node.LocalPosition().x, 2.0f);
    EXPECT_LT(node.LocalScale().x, 0.0f) << "walking right mirrors the art";
    EXPECT_TRUE(trainer.CachedAnimation()->GetBool("Move"));
    float farthest = 0;
    bool facedLeft = false;
    // Watched frame by frame, because the turning point and the change of facing are gone by the
    // time the walk ends.
    while (trainer.Moving()) {
        Frames(1);
        farthest = std::max(farthest, node.LocalPosition().x);
        facedLeft = facedLeft || node.LocalScale().x > 0;
    }
    EXPECT_NEAR(farthest, 3.6f, 1e-4f);
    EXPECT_TRUE(facedLeft);
    EXPECT_EQ(node.LocalPosition(), (Engine::Vector3{2.0f, 0.5f, 0})) << "snapped back onto its start";
    EXPECT_FALSE(trainer.CachedAnimation()->GetBool("Move"));
    Seconds(0.2f);
    EXPECT_TRUE(trainer.CachedAnimation()->GetBool("Work"));
    EXPECT_EQ(trainer.CachedAnimation()->GetFloat("Type"), 0.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// After 5.5 seconds the trainer is in mid-walk when it is hidden. The next show has run only three
// frames, about 0.1 seconds, so a timer under 0.2 means it started again from zero.
TEST_F(TrainerTest, HidingMidWalkStartsIdleAgainAtTheNextShow) {
    auto& trainer = Show<TrainingTrainer>(ShowTrainingTrainer, Role(RoleType::Trainer), {0, 0, 0});
    Seconds(5.5f);
    ASSERT_TRUE(trainer.Moving());
    const int oldId = trainer.Id();
    GameEntry::Entity().HideEntity(oldId);
    Frames(2);
    auto& again = Show<TrainingTrainer>(ShowTrainingTrainer, Role(RoleType::Trainer), {0, 0, 0});
    EXPECT_FALSE(again.Moving());
    EXPECT_LT(again.MoveTimer(), 0.2f);
}

// Looks on both sides of the ten seconds: not yet at about 9.5, beckoning at about 10.5.
TEST_F(TrainerTest, ARecruitTrainerFirstBeckonsAfterTenSeconds) {
    auto& trainer = Show<RecruitTrainer>(ShowRecruitTrainer, Role(RoleType::Recruit), {0, 0, 0});
    EXPECT_EQ(trainer.Name(), "Recruit Trainer [" + std::to_string(trainer.Id()) + "]");
    Seconds(9.5f);
    EXPECT_FALSE(trainer.CachedAnimation()->GetBool("Work"));
    Seconds(1.0f);
    EXPECT_TRUE(trainer.CachedAnimation()->GetBool("Work"));
    EXPECT_EQ(trainer.CachedAnimation()->GetFloat("Type"), 1.0f);
}

TEST_F(TrainerTest, StaffWearTheirRolesSprites) {
    auto& recruit = Show<RecruitTrainer>(ShowRecruitTrainer, Role(RoleType::Recruit), {0, 0, 0});
    auto& desk = Show<RegisteredTrainer>(ShowReceptionTrainer, Role(RoleType::Reception), {0, 0, 0});
    EXPECT_EQ(desk.Name(), "RegisteredTrainer [" + std::to_string(desk.Id()) + "]");
    // Extra frames, so that the sprites are in place before they are compared.
    Frames(3);
    for (const Trainer* trainer : {static_cast<const Trainer*>(&recruit), static_cast<const Trainer*>(&desk)}) {
        const auto* configs = trainer->CachedNode().GetComponent<RoleConfigs>();
        ASSERT_NE(configs, nullptr);
        const auto& icons = trainer->Role()->Icon();
        // Four icon names dress six renderers: the third serves renderers 2 and 3, the fourth 4
        // and 5.
        const std::string expected[] = {icons[0], icons[1], icons[2], icons[2], icons[3], icons[3]};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(configs->Renderers()[i]->GetSprite(), nullptr) << trainer->Name() << " " << i;
            EXPECT_EQ(configs->Renderers()[i]->GetSprite()->name, expected[i]) << trainer->Name() << " " << i;
        }
    }
    // The desk trainer is told to work by a direct call, so no time has to pass before the check.
    desk.PlayAnimationWork();
    EXPECT_TRUE(desk.CachedAnimation()->GetBool("Work"));
    EXPECT_EQ(desk.CachedAnimation()->GetFloat("Type"), 2.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}
