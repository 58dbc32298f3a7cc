/*
 * Exercises an arena entity of the school from outside: how it shows itself from the saved game,
 * lends facilities to trainees, builds those added by upgrades and gives everything back when
 * hidden. The fixture writes one saved arena into slot 0, shows the matching entity and runs
 * frames until it can be fetched by id. Upgrades go in two steps, first the saved level and then
 * the event that tells the arena, and frames pass before the outcome is checked. The rounding of
 * facility counts and the build sign of an empty plot are covered as well.
 */
#include "ArenaFixture.h"

#include "game/entities/effects/BuiltEffect.h"
#include "game/entities/effects/FacilityBuildEffect.h"
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/school/DartFacility.h"
#include "game/school/EmptyArena.h"
#include "game/school/FireballFacility.h"
#include "game/school/NotFixedArena.h"

using namespace Korvath;

namespace {

class NotFixedArenaTest : public Testing::ArenaFixture {
protected:
    // Buys an arena of the kind in slot 0 of the school and shows it.
    NotFixedArena& Show(ArenaType type, bool building = false, int countLevel = 1) {
        // The whole list is replaced, so a second Show in one test starts from a fresh save with a
        // single arena.
        School().Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, type)};
        // The level has to be in the save before the entity is shown, as the arena sizes itself
        // from it: level 1 of the dart arena gives 2 facilities, level 2 of the fireball arena
        // gives 3.
        School().Arenas->front().Update(ArenaAttribute::Count, countLevel);
        arenaId = EntityExtension::GenerateSerialId();
        ShowNotFixedArena(GameEntry::Entity(), std::make_shared<ArenaData>(arenaId, sceneId, std::string{}, 0, &Build(type), building));
        Frames(4);
        auto* arena = Get<NotFixedArena>(arenaId);
        EXPECT_NE(arena, nullptr);
        return *arena;
    }
    // Only an arena upgrade of slot 0 is written to the save; for another index or type the event
    // goes out alone. The save comes first, so a handler that reads the level finds the new one.
    void Upgrade(int attribute, int level, int index = 0, UpgradeType type = UpgradeType::Arena) {
        if (index == 0 && type == UpgradeType::Arena) School().Arenas->front().Update(attribute, level);
        GameEntry::Event().Fire(UpgradeEventArgs::Fill(index, type, attribute, false));
    }
    // A stand-in trainee: any entity with an id.
    Entity& Trainee() {
        const int id = EntityExtension::GenerateSerialId();
        GameEntry::Entity().ShowEntity<Entity>(id, AssetUtility::GetEntityAsset("EmptyArena"), "Trainees", 0,
                                               Entity::Wrap(std::make_shared<GameSceneData>(id, 1)));
        Frames(2);
        return *Get<Entity>(id);
    }
    [[nodiscard]] int BuildEffects() const {
        int count = 0;
        // A child of another kind makes the cast null and adds 0, so the sum is the number of
        // building effects on the arena shown last.
        for (auto* child : GameEntry::Entity().GetChildEntities(arenaId)) count += dynamic_cast<FacilityBuildEffect*>(child) != nullptr;
        return count;
    }
    int arenaId = 0;
};

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 while 3.5 gives 4. Both are exact in a float, so
// they are true ties.
TEST(ArenaFacilityCount, NearestIntegerWithHalvesToEven) {
    const std::pair<float, int> cases[] = {{2.0f, 2}, {2.5f, 2}, {2.6f, 3}, {3.5f, 4}, {5.49f, 5}, {0.4f, 0}};
    for (const auto& [para, count] : cases) EXPECT_EQ(BaseArena::FacilityCount(para), count) << para;
}

TEST_F(NotFixedArenaTest, AReadyArenaShowsItsFacilitiesAndTrainer) {
    NotFixedArena& arena = Show(ArenaType::Fireball, false, 2);
    EXPECT_EQ(arena.Name(), "Fireball [" + std::to_string(arenaId) + "]");
    EXPECT_FALSE(arena.Building());
    ASSERT_EQ(arena.Facilities().size(), 3u) << "capacity level 2 of the fireball arena";
    for (const auto& [index, facility] : arena.Facilities()) {
        EXPECT_NE(dynamic_cast<FireballFacility*>(facility), nullptr);
        EXPECT_EQ(facility->Name(), "Fireball Facility [" + std::to_string(facility->Id()) + "]");
        EXPECT_EQ(facility->CachedNode().Parent()->Name(), "Slot" + std::to_string(index));
        EXPECT_FALSE(facility->Building());
    }
    EXPECT_EQ(arena.CalTrainDuration(), arena.ArenaTeachTime()->Para());
    ASSERT_NE(arena.ArenaTeachIncome(), nullptr);
    EXPECT_GT(arena.ArenaTeachIncome()->Para(), 0.0f);
    auto* trainer = GameEntry::Entity().GetEntity(arena.TrainerId());
    ASSERT_NE(trainer, nullptr);
    EXPECT_EQ(GameEntry::Entity().GetParentEntity(trainer->Id()), &arena);
    EXPECT_EQ(trainer->CachedNode().LocalPosition(), arena.Configs()->TrainerPosition->LocalPosition());
    EXPECT_TRUE(arena.HasFreePosition());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Level 1 of the dart arena has two facilities, so the third trainee is refused until one of the
// first two stops.
TEST_F(NotFixedArenaTest, LendsEachFreeFacilityOnceInAttachOrder) {
    NotFixedArena& arena = Show(ArenaType::Dart);
    Entity& a = Trainee();
    Entity& b = Trainee();
    Entity& c = Trainee();
    Facility* first = arena.StartTraining(a);
    Facility* second = arena.StartTraining(b);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(arena.GetFaility(b), second);
    EXPECT_FALSE(arena.HasFreePosition());
    EXPECT_EQ(arena.StartTraining(c), nullptr);
    arena.StopTraining(a);
    EXPECT_FALSE(first->InUsing());
    EXPECT_EQ(arena.GetFaility(a), nullptr);
    EXPECT_TRUE(arena.HasFreePosition());
    // Facility 0 is the only free one again, so the same object is lent a second time.
    EXPECT_EQ(arena.StartTraining(c), first);
}

TEST_F(NotFixedArenaTest, ACapacityUpgradeBuildsTheNewFacilitiesWhichAreNotLentMeanwhile) {
    NotFixedArena& arena = Show(ArenaType::Dart);
    Entity& a = Trainee();
    Entity& b = Trainee();
    Entity& c = Trainee();
    // Both standing facilities are lent out first, so a free position reported during the building
    // could only be an unfinished one.
    ASSERT_NE(arena.StartTraining(a), nullptr);
    ASSERT_NE(arena.StartTraining(b), nullptr);
    Upgrade(ArenaAttribute::Count, 3);  // 4 facilities
    Frames(3);
    EXPECT_EQ(arena.BuildingFacilityCount(), 2);
    // A second purchase while they are built builds only the slot that is new.
    Upgrade(ArenaAttribute::Count, 4);  // 5 facilities
    Frames(3);
    EXPECT_EQ(arena.BuildingFacilityCount(), 3);
    // One effect per facility under construction: starting the first two again would show up here
    // as extra effects.
    EXPECT_EQ(BuildEffects(), 3);
    EXPECT_FALSE(arena.HasFreePosition());
    EXPECT_EQ(arena.StartTraining(c), nullptr);
    Seconds(3);
    EXPECT_EQ(arena.BuildingFacilityCount(), 0);
    EXPECT_EQ(BuildEffects(), 0);
    ASSERT_EQ(arena.Facilities().size(), 5u);
    for (const auto& [index, facility] : arena.Facilities()) EXPECT_FALSE(facility->Building()) << index;
    Facility* lent = arena.StartTraining(c);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->Index(), 2);
}

TEST_F(NotFixedArenaTest, UpgradesOfOtherArenasOrKindsChangeNothing) {
    NotFixedArena& arena = Show(ArenaType::Dart);
    const DRArena* time = arena.ArenaTeachTime();
    const float income = arena.ArenaTeachIncome()->Para();
    // The save changes without an event of its own, so an arena that answered either of the two
    // foreign events below would pick up the new levels and fail the checks.
    School().Arenas->front().Update(ArenaAttribute::TeachingSpeed, 5);
    School().Arenas->front().Update(ArenaAttribute::Count, 3);
    Upgrade(ArenaAttribute::TeachingSpeed, 5, 1);
    Upgrade(ArenaAttribute::Count, 3, 0, UpgradeType::Reception);
    Seconds(3);
    EXPECT_EQ(arena.ArenaTeachTime(), time);
    EXPECT_EQ(arena.Facilities().size(), 2u);
    EXPECT_EQ(arena.BuildingFacilityCount(), 0);
    Upgrade(ArenaAttribute::TeachingSpeed, 5);
    Upgrade(ArenaAttribute::TeachingIncome, 40);
    Frames(2);
    EXPECT_EQ(arena.ArenaTeachTime()->Level(), 5);
    // `time` still points at the table row of the old level, so this compares the old duration
    // with the new one.
    EXPECT_LT(arena.CalTrainDuration(), time->Para());
    EXPECT_GT(arena.ArenaTeachIncome()->Para(), income);
}

TEST_F(NotFixedArenaTest, ABoughtArenaTakesTraineesOnceItsUnlockSequenceHasEnded) {
    NotFixedArena& arena = Show(ArenaType::Double, true);
    EXPECT_TRUE(arena.Building());
    EXPECT_FALSE(arena.HasFreePosition());
    // Searches the arena's children afresh on each call, since the effect is there before the
    // unlock and gone after it.
    const auto built = [&] {
        for (auto* child : GameEntry::Entity().GetChildEntities(arenaId))
            if (dynamic_cast<BuiltEffect*>(child) != nullptr) return true;
        return false;
    };
    EXPECT_TRUE(built()) << "the sparkle waits on the arena";
    // The unlock is started by hand here; until it has ended the arena counts as building and
    // lends nothing.
    arena.PlayAnimationShow();
    Seconds(2);
    EXPECT_FALSE(arena.Building());
    EXPECT_FALSE(built());
    EXPECT_TRUE(arena.HasFreePosition()) << "the unlock completes the Scale animation";
    EXPECT_NE(arena.StartTraining(Trainee()), nullptr);
}

TEST_F(NotFixedArenaTest, SavedDecorationsApplyAtShowAndFacilityDecorationsReachLaterFacilities) {
    const auto* decorations = GameEntry::DataTable().GetDataTable<DRDecorate>();
    // The results are dereferenced unchecked below, so the table must hold a dart row of each type
    // asked for.
    const auto row = [decorations](DecorationType type) {
        return decorations->GetDataRow([type](const DRDecorate& d) { return d.ArenaType() == ArenaType::Dart && d.Type() == type; });
    };
    School().Arenas = std::vector<ArenaInfo>{ArenaInfo::Create(0, ArenaType::Dart)};
    NotFixedArena& arena = Show(ArenaType::Dart);
    // The decoration goes into the save first and is then applied from it by a direct call; only
    // materials of its type may be active afterwards.
    School().Arenas->front().AddDecoration(*row(DecorationType::Ornaments));
    arena.ApplyDecorations(School().Arenas->front(), false);
    for (const DecorationMaterial* material : arena.Configs()->DecorationMaterials)
        EXPECT_EQ(material->GetNode().ActiveInHierarchy(), material->Type == DecorationType::Ornaments) << material->GetNode().Name();

    const DRDecorate& facility = *row(DecorationType::Facility);
    GameEntry::Event().Fire(ApplyDecorationEventArgs::Fill(0, facility.Id(), 0));
    // The third facility comes after the decoration event, so it shows the new picture only if the
    // arena passes the decoration on to it; the first two must change where they stand.
    Upgrade(ArenaAttribute::Count, 2);
    Seconds(3);
    ASSERT_EQ(arena.Facilities().size(), 3u);
    for (const auto& [index, f] : arena.Facilities()) {
        const auto* picture = f->CachedNode().Find("Room1_Facility")->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(picture->GetSprite(), nullptr) << index;
        EXPECT_EQ(picture->GetSprite()->name, facility.ReplaceImageNames()->front()) << index;
    }
}

TEST_F(NotFixedArenaTest, AHiddenArenaTakesEverythingBackForItsNextShow) {
    NotFixedArena& arena = Show(ArenaType::Dart);
    // The trainee is not stopped, so the arena is hidden with a facility still lent.
    ASSERT_NE(arena.StartTraining(Trainee()), nullptr);
    GameEntry::Entity().HideEntity(arenaId);
    Frames(2);
    EXPECT_EQ(GameEntry::Entity().GetEntity(arenaId), nullptr);
    NotFixedArena& again = Show(ArenaType::Dart);
    EXPECT_EQ(again.Facilities().size(), 2u);
    EXPECT_TRUE(again.HasFreePosition());
    for (const auto& [index, facility] : again.Facilities()) EXPECT_FALSE(facility->InUsing());
}

TEST_F(NotFixedArenaTest, AnEmptyArenaGetsItsBuildSignBackWhenHidden) {
    const int id = EntityExtension::GenerateSerialId();
    ShowEmptyArena(GameEntry::Entity(), std::make_shared<EmptyAreaData>(id, sceneId, std::string{}, 2));
    Frames(3);
    auto* empty = Get<EmptyArena>(id);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Name(), "Empty Arena [" + std::to_string(id) + "]");
    EXPECT_EQ(empty->Index(), 2);
    // The node is looked up while the plot is shown and read again after the hide, so it has to
    // outlive the hide.
    Engine::Node* sign = empty->CachedNode().Find("BuildPoint");
    empty->HideBuildSign();
    EXPECT_FALSE(sign->ActiveInHierarchy());
    GameEntry::Entity().HideEntity(id);
    Frames(1);
    // ActiveSelf is the node's own switch and ignores its parents, so the sign can be checked
    // although the plot is hidden.
    EXPECT_TRUE(sign->ActiveSelf());
}
