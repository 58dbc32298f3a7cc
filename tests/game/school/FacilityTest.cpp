/*
 * Shows dart, fireball and double facilities straight through the entity system and checks their
 * names, slot, building flag, fire flash and decoration pictures. Each test gets its facility from
 * Show, which requests the entity, runs a few frames and looks it up by id. The tests then act on
 * it, and where an effect takes time they run more frames before they read the sprite, the
 * animation or the child entities.
 */
#include "ArenaFixture.h"

#include "game/school/DartFacility.h"
#include "game/school/DoubleFacility.h"
#include "game/school/FireballFacility.h"

using namespace Korvath;

namespace {

class FacilityTest : public Testing::ArenaFixture {
protected:
    template <typename T>
    T& Show(ArenaType type, bool building = false) {
        const int id = EntityExtension::GenerateSerialId();
        // Slot 4 and the node BuildPoint come back in the test of name and slot, as Index() and as
        // the parent's name.
        auto data = std::make_shared<FacilityData>(id, sceneId, "BuildPoint", 4, &Build(type), building);
        data->UseNativeScale = true;
        ShowFacility(GameEntry::Entity(), data);
        Frames(4);
        auto* facility = Get<T>(id);
        EXPECT_NE(facility, nullptr);
        return *facility;
    }
    // The table must hold a row for the pair, since the lookup result is dereferenced directly.
    [[nodiscard]] static const DRDecorate& Decoration(ArenaType kind, DecorationType type) {
        return *GameEntry::DataTable().GetDataTable<DRDecorate>()->GetDataRow(
            [=](const DRDecorate& d) { return d.ArenaType() == kind && d.Type() == type; });
    }
    // A renderer without a sprite gives an empty name, so a comparison fails instead of reading
    // through null.
    [[nodiscard]] static std::string PictureName(const Engine::SpriteRenderer& picture) {
        return picture.GetSprite() ? picture.GetSprite()->name : "";
    }
};

}  // namespace

TEST_F(FacilityTest, EachKindIsShownWithItsLogicNameAndSlot) {
    auto& dart = Show<DartFacility>(ArenaType::Dart);
    auto& fireball = Show<FireballFacility>(ArenaType::Fireball);
    auto& plate = Show<DoubleFacility>(ArenaType::Double, true);
    EXPECT_EQ(dart.Name(), "Dart Facility [" + std::to_string(dart.Id()) + "]");
    EXPECT_EQ(fireball.Name(), "Fireball Facility [" + std::to_string(fireball.Id()) + "]");
    EXPECT_EQ(plate.Name(), "Double Facility [" + std::to_string(plate.Id()) + "]");
    EXPECT_EQ(dart.CachedNode().Parent()->Name(), "BuildPoint");
    EXPECT_EQ(dart.Index(), 4);
    EXPECT_FALSE(dart.Building());
    EXPECT_TRUE(plate.Building());
    plate.HideEffectBuilt();
    EXPECT_FALSE(plate.Building());
    const Engine::Vector3 stand = dart.CachedNode().Find("Position")->Position();
    EXPECT_EQ(dart.TrainingPosition(), stand);
}

TEST_F(FacilityTest, ASecondFireballHitCompletesTheRunningFlashAndStartsItAgain) {
    auto& wall = Show<FireballFacility>(ArenaType::Fireball);
    auto* flash = Engine::TweenAnimation::Find(wall.CachedNode(), "Fire");
    auto* picture = wall.CachedNode().Find("Room1_Facility")->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(flash, nullptr);
    wall.PlayEffectFire();
    Frames(3);
    ASSERT_TRUE(flash->IsPlaying());
    const Engine::Color midway = picture->GetColor();
    wall.PlayEffectFire();
    EXPECT_TRUE(flash->IsPlaying());
    // Three frames, as many as before midway was taken: the colours match only if the second hit
    // began the flash anew, while one that ran on would be six frames in.
    Frames(3);
    EXPECT_EQ(picture->GetColor(), midway) << "the flash starts over instead of stacking";
    Seconds(1);
    EXPECT_TRUE(flash->IsComplete());
}

TEST_F(FacilityTest, OnlyFacilityDecorationsChangeThePictureUntilTheFacilityIsHidden) {
    auto& stake = Show<DartFacility>(ArenaType::Dart);
    auto* picture = stake.CachedNode().Find("Room1_Facility")->GetComponent<Engine::SpriteRenderer>();
    Frames(4);
    const std::string authored = PictureName(*picture);
    ASSERT_EQ(authored, "Facility_Dart");
    // The effect is asked for here, so the missing sparkle below comes from the decoration's type
    // and not from the flag.
    stake.ApplyDecoration(Decoration(ArenaType::Dart, DecorationType::Floor), true);
    Frames(4);
    EXPECT_EQ(PictureName(*picture), authored);
    EXPECT_TRUE(GameEntry::Entity().GetChildEntities(stake.Id()).empty()) << "no sparkle for another type";
    const DRDecorate& facility = Decoration(ArenaType::Dart, DecorationType::Facility);
    stake.ApplyDecoration(facility, false);
    Frames(4);
    EXPECT_EQ(PictureName(*picture), facility.ReplaceImageNames()->front());
    EXPECT_TRUE(GameEntry::Entity().GetChildEntities(stake.Id()).empty()) << "applied without effect";
    stake.ApplyDecoration(facility, true);
    Frames(4);
    EXPECT_EQ(GameEntry::Entity().GetChildEntities(stake.Id()).size(), 1u) << "the sparkle";
    GameEntry::Entity().HideEntity(stake.Id());
    Frames(1);
    // The renderer pointer is read after the hide, so the node has to outlive it.
    EXPECT_EQ(PictureName(*picture), authored);
}
