// The school reacting to the player: an arena bought on a plot is built there
// with its room-building sequence and then trains; a capacity upgrade builds new
// facilities that nobody trains on until they stand; a tap on an area opens its
// screen, a drag does not. Headless, seeded, over the shipped tables and templates.
#include "SchoolFixture.h"

#include "../ui/ScreenTestHost.h"

#include "game/camera/BICamera.h"
#include "game/data/DRUIForm.h"
#include "game/entry/AssetUtility.h"
#include "game/entities/effects/RoomBuildEffect.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SettingExtension.h"
#include "game/school/EmptyArena.h"
#include "game/school/GameScene.h"
#include "game/school/NotFixedArena.h"
#include "game/school/RecruitArea.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildFormData.h"
#include "game/ui/BuildItem.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIGroups.h"
#include "game/session/UpgradeFormData.h"

#include "engine/text/TextMesh.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"
#include "framework/ui/UIManager.h"

#include "engine/camera/Camera.h"
#include "engine/input/InputEvent.h"

#include <set>

using namespace Korvath;
using Korvath::Testing::SchoolFixture;

namespace {

// The row is dereferenced without a check, so the build table must hold one for the kind asked
// for.
const DRBuild& BuildRow(ArenaType type) {
    return *GameEntry::DataTable().GetDataTable<DRBuild>()->GetDataRow([type](const DRBuild& b) { return b.Type() == type; });
}

// The facilities of the arena on a place, or none while it has not attached.
NotFixedArena* ArenaOn(const TrainingArea& area) { return dynamic_cast<NotFixedArena*>(area.Arena()); }

// Adds to the school fixture the table of screens, the groups they open in and a way to buy an
// arena. The tests change `school` before they enter, as the school starts from it; once inside
// they go through School().
class SchoolBuildingTest : public SchoolFixture {
protected:
    void SetUp() override {
        SchoolFixture::SetUp();
        Load<DRUIForm>("UIForm");
        // The popup group stands for all of them: if it exists, the groups are taken as present
        // and not added twice.
        if (!GameEntry::UI().HasUIGroup(UIGroups::Popup)) UIGroups::AddTo(GameEntry::UI());
        school.Recruit = RecruitInfo{10};
    }
    // Both dereferences need the scene to be up, so this and Place are for use after
    // EnterAndSettle.
    [[nodiscard]] GameScene& Scene() const { return *Mode().GameScene(); }
    [[nodiscard]] TrainingArea& Place(int index) const { return *Scene().Configs()->TrainingAreas[static_cast<std::size_t>(index)]; }
    // Buys the arena as the build screen does: the build command, which saves it
    // and announces it for the scene to build.
    void Buy(int index, ArenaType type) {
        // The price from the table is added first, so the command can pay whatever the arena
        // costs.
        GameController::Instance().AddCoin(BuildRow(type).Cost());
        ASSERT_EQ(GameController::Instance().Execute(SchoolCommand::Build(index, type)), CommandResult::Done);
    }
};

// Follows one purchase from the empty plot to the first loan. Plot, building effect and arena
// exist together for a while, and a trainee may get in only after the effect has played, the plot
// has gone and the arena has unlocked.
TEST_F(SchoolBuildingTest, ABoughtArenaIsBuiltOnItsPlotAndThenTakesTrainees) {
    EnterAndSettle();
    TrainingArea& place = Place(1);
    ASSERT_NE(place.Empty(), nullptr) << "an empty plot stands on a place without an arena";
    // Id and sign are taken now, because place.Empty() is null once the arena stands.
    const int plotId = place.Empty()->Id();
    Engine::Node* const sign = place.Empty()->CachedNode().Find("BuildPoint");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->ActiveSelf());

    Buy(1, ArenaType::Fireball);
    Frames(3);
    ASSERT_TRUE(place.Building());
    EXPECT_FALSE(sign->ActiveSelf()) << "the build sign goes at once";
    NotFixedArena* arena = ArenaOn(place);
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->Building());
    EXPECT_EQ(arena->CachedNode().LocalScale().x, 0) << "the arena waits out of sight under the room being built";
    const auto effects = GameEntry::Entity().GetEntities(AssetUtility::GetEffectAssets("EffectRoomBuild"));
    ASSERT_EQ(effects.size(), 1u);
    const auto* effect = dynamic_cast<RoomBuildEffect*>(effects.front());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Index(), 1);
    // The effect hangs on the scene and not on the arena, which is scaled to 0 at this time.
    EXPECT_EQ(GameEntry::Entity().GetParentEntity(effect->Id())->Id(), Scene().Id());

    // The room builds, the plot goes, then the arena unlocks: no trainee before that.
    bool effectSeenPlaying = false;
    int frames = 0;
    // The arena's own flag is watched beside the place's, so the loop ends only when both have
    // cleared. At 30 frames a second the limit is 20 seconds; a sequence that hangs is caught by
    // the ASSERT on the arena below.
    for (; frames < 30 * 20 && (place.Building() || arena->Building()); ++frames) {
        EXPECT_FALSE(arena->HasFreePosition()) << "frame " << frames;
        for (const auto& [index, facility] : arena->Facilities()) EXPECT_FALSE(facility->InUsing());
        // HasEntity comes first, so the effect is asked about its animation only while it is still
        // shown. Once true the flag stays true, which proves that the loop saw the effect play.
        effectSeenPlaying = effectSeenPlaying || (GameEntry::Entity().HasEntity(effect->Id()) && !effect->IsPlayCompleted());
        Frames(1);
    }
    EXPECT_TRUE(effectSeenPlaying);
    ASSERT_FALSE(arena->Building()) << "still building after " << frames << " frames";
    EXPECT_FALSE(GameEntry::Entity().HasEntity(plotId)) << "the plot is gone";
    EXPECT_TRUE(GameEntry::Entity().GetEntities(AssetUtility::GetEffectAssets("EffectRoomBuild")).empty());
    EXPECT_TRUE(place.Empty() == nullptr);
    EXPECT_TRUE(arena->HasFreePosition());
    EXPECT_FLOAT_EQ(arena->CachedNode().LocalScale().x, 1) << "revealed at full size";
    EXPECT_EQ(Scene().GetTrainingArea(ArenaType::Fireball), &place);

    bool trained = false;
    // Allows 90 seconds for a trainee to come and start, and ends with the first facility in use.
    for (int i = 0; i < 30 * 90 && !trained; ++i) {
        Frames(1);
        for (const auto& [index, facility] : arena->Facilities()) trained = trained || facility->InUsing();
    }
    EXPECT_TRUE(trained) << "the new arena lends its facilities to trainees";
}

TEST_F(SchoolBuildingTest, FacilitiesOfACapacityUpgradeAreLentOnlyOnceBuilt) {
    // Written before the school is entered, so this arena stands from the start with the two
    // facilities of level 1.
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    EnterAndSettle();
    NotFixedArena* arena = ArenaOn(Place(0));
    ASSERT_NE(arena, nullptr);
    ASSERT_EQ(arena->Facilities().size(), 2u);
    // Let the school fill up so that both standing facilities are busy.
    Frames(30 * 40);

    ArenaInfo& info = *School().GetArena(0);
    // The event carries no level, so the new one has to be in the live save before the event is
    // sent.
    info.GetAttributeInfo(ArenaAttribute::Count)->Level = 3;  // 4 facilities
    GameEntry::Event().Fire(UpgradeEventArgs::Fill(0, UpgradeType::Arena, ArenaAttribute::Count, false));
    // Indices of new facilities seen in use after the building; a set, because one loan lasts over
    // many frames.
    std::set<int> lentAfterBuilt;
    int buildingFrames = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Frames(1);
        const bool building = arena->BuildingFacilityCount() > 0;
        // Counts frames with at least one facility under construction, so two that build at the
        // same time count once.
        buildingFrames += building ? 1 : 0;
        for (const auto& [index, facility] : arena->Facilities()) {
            // Facilities 0 and 1 stood before the upgrade and may be in use at any time.
            if (index < 2) continue;
            // Either flag is enough: as long as one facility is unfinished, no new one may be
            // lent, not even one that is done itself.
            if (building || facility->Building()) EXPECT_FALSE(facility->InUsing()) << "facility " << index << " was lent while being built";
            else if (facility->InUsing()) lentAfterBuilt.insert(index);
        }
        if (building) {
            int free = 0;
            for (const auto& [index, facility] : arena->Facilities()) free += facility->InUsing() ? 0 : 1;
            EXPECT_EQ(arena->HasFreePosition(), free > 0);
        }
    }
    EXPECT_GE(buildingFrames, 30 * 2) << "each new facility takes its 2 s to build";
    EXPECT_FALSE(lentAfterBuilt.empty()) << "the new facilities train trainees once they stand";
    EXPECT_EQ(arena->Facilities().size(), 4u);
}

// Adds a camera and touch input to the building tests and notes which screens are asked for. A
// screen that fails to open is noted like one that opens, since the tests look at the asset
// requested and the data handed over.
class SchoolTapTest : public SchoolBuildingTest {
protected:
    void SetUp() override {
        SchoolBuildingTest::SetUp();
        // The school's camera, as the main scene carries it.
        Engine::Node& node = GameEntry::Scene().Root().AddChild(std::make_unique<Engine::Node>("Main Camera"));
        node.AddComponent<Engine::Camera>().SetOrthographicSize(9.6f);
        node.AddComponent<BICamera>().Start(1080, 1920);
        // Has to run after the camera node is in the scene, as OnScreen relies on MoveCamera()
        // being found.
        GameEntry::FindSceneObjects();
        const auto record = [this](const std::string& asset, const std::any& data) { opened.push_back({asset, data}); };
        success = GameEntry::Event().Subscribe<Framework::OpenUIFormSuccessEventArgs>([record](const Framework::OpenUIFormSuccessEventArgs& args) {
            record(args.Logic->UIFormAssetName(), args.UserData);
        });
        failure = GameEntry::Event().Subscribe<Framework::OpenUIFormFailureEventArgs>([record](const Framework::OpenUIFormFailureEventArgs& args) {
            record(args.UIFormAssetName, args.UserData);
        });
    }
    void TearDown() override {
        // The handlers write to `opened` through this fixture, so they are detached before the
        // base takes the game down.
        success.Reset();
        failure.Reset();
        SchoolBuildingTest::TearDown();
    }
    // The offset is added in world units before the projection, so it marks the same spot of an
    // area whatever the camera's scale.
    [[nodiscard]] static Engine::Vector2 OnScreen(const BaseArea& area, Engine::Vector2 offset = {}) {
        const Engine::Vector3 p = area.GetNode().Position();
        return GameEntry::MoveCamera()->CurrentCamera()->WorldToScreen({p.x + offset.x, p.y + offset.y});
    }
    // A finger down at `from`, moved to `to` over a few frames and lifted there;
    // then the frames the form needs to open or to fail.
    void Press(Engine::Vector2 from, Engine::Vector2 to) {
        using Engine::InputEventType;
        auto& input = App().Services().Input();
        // Each phase of the touch gets a frame of its own, so the game sees the finger go down,
        // move and lift one after the other.
        input.Enqueue({.type = InputEventType::TouchBegan, .position = from});
        Frames(1, false);
        // Half the way: in a drag of 12 px the finger is at 6 px here and reaches the full
        // distance only when it lifts.
        input.Enqueue({.type = InputEventType::TouchMoved, .position = (from + to) / 2});
        Frames(1, false);
        input.Enqueue({.type = InputEventType::TouchEnded, .position = to});
        Frames(10, false);
    }
    // Closes screens that are still loading as well as loaded ones, and lets frames pass before
    // clearing the list, so that a late event does not count for the next press.
    void CloseForms() {
        GameEntry::UI().CloseAllLoadedUIForms();
        GameEntry::UI().CloseAllLoadingUIForms();
        Frames(2, false);
        opened.clear();
    }

    struct Opened {
        std::string asset;
        std::any data;
    };
    std::vector<Opened> opened;
    Framework::EventSubscription success;
    Framework::EventSubscription failure;
};

TEST_F(SchoolTapTest, EachAreaOpensItsScreenWithItsDataAndDragsOpenNothing) {
    // Place 2 has an arena from the start while place 1 stays an empty plot, so both states of a
    // training place are tapped.
    school.Arenas->push_back(ArenaInfo::Create(2, ArenaType::Double));
    EnterAndSettle();
    Frames(5, false);
    const GameSceneConfigs& configs = *Scene().Configs();
    ASSERT_NE(configs.RecruitArea, nullptr);
    EXPECT_TRUE(configs.RecruitArea->Ready()) << "the recruiter stands at the stand";
    ASSERT_TRUE(ArenaOn(Place(2)) != nullptr && !ArenaOn(Place(2))->Building());

    struct Case {
        const char* what;
        const BaseArea* area;
        Engine::Vector2 offset;  // a point of its tap box, from its node
        const char* form;
        std::function<void(const std::any&)> data;
    };
    // Builds the check for a screen that takes upgrade data. index and type are copied into the
    // inner function, which runs after this one has returned.
    const auto upgrade = [](int index, UpgradeType type) {
        return [index, type](const std::any& data) {
            // Given a pointer, any_cast returns null for another type instead of throwing, so
            // wrong data fails the next line.
            const auto* d = std::any_cast<UpgradeFormData>(&data);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Index(), index);
            EXPECT_EQ(d->Type(), type);
        };
    };
    // The reception data carries index -1 even though the second area of the list is tapped, and
    // the recruiting screen gets no data at all.
    const Case cases[] = {
        {"empty plot", &Place(1), {0, 0.5f}, "BuildForm", [](const std::any& data) {
             const auto* d = std::any_cast<BuildFormData>(&data);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->Index(), 1);
         }},
        {"built arena", &Place(2), {1, 2}, "ArenaUpgradeForm", upgrade(2, UpgradeType::Arena)},
        {"reception", configs.RegisteredAreas[1], {-1, 2}, "ReceptionUpgradeForm", upgrade(-1, UpgradeType::Reception)},
        {"recruiting stand", configs.RecruitArea, {0, 1}, "RecruitUpgradeForm", [](const std::any& data) { EXPECT_FALSE(data.has_value()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Engine::Vector2 at = OnScreen(*c.area, c.offset);
        Press(at, at + Engine::Vector2{0, 12});
        EXPECT_TRUE(opened.empty()) << "a drag of 12 px is a pan";
        // {6, 6} is a way of about 8.5 px, which still counts as a tap.
        Press(at, at + Engine::Vector2{6, 6});
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].asset, AssetUtility::GetUIFormAsset(c.form));
        c.data(opened[0].data);
        // A screen left open could cover the next area, and its entry would spoil the next count.
        CloseForms();
    }
}

TEST_F(SchoolTapTest, APlaceBeingBuiltOpensNothingUntilItsArenaStands) {
    EnterAndSettle();
    Buy(0, ArenaType::Dart);
    Frames(3, false);
    ASSERT_TRUE(Place(0).Building());
    const Engine::Vector2 at = OnScreen(Place(0));
    Press(at, at);
    EXPECT_TRUE(opened.empty()) << "neither the build screen nor the upgrade screen";
    // Waits at most 600 frames, or 20 seconds; the ASSERT after it tells a finished build from a
    // timeout.
    for (int i = 0; i < 30 * 20 && Place(0).Building(); ++i) Frames(1, false);
    ASSERT_FALSE(Place(0).Building());
    // A tap may wander 9 px and still count; 12 px is a drag in the test above, so the limit lies
    // between.
    Press(at, at + Engine::Vector2{0, 9});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].asset, AssetUtility::GetUIFormAsset("ArenaUpgradeForm"));
}

// Two kinds are saved on places 0 and 1, which leaves one kind for plots 2 and 3. Buying it on
// place 2 leaves nothing to build on place 3, so the lock has to appear on a plot that took no
// part in the purchase.
TEST_F(SchoolTapTest, BuyingTheLastKindLocksThePlotLeftOverAndItsTapOpensOnlyTheBuildScreenOfTheNextTown) {
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    school.Arenas->push_back(ArenaInfo::Create(1, ArenaType::Fireball));
    EnterAndSettle();
    ASSERT_NE(Place(2).Empty(), nullptr);
    ASSERT_NE(Place(3).Empty(), nullptr);
    // Sign and lock are two nodes of the same plot that swap: one is on while the other is off.
    const Engine::Node& sign = *Place(3).Empty()->CachedNode().Find("BuildPoint");
    const Engine::Node& lock = *Place(3).Empty()->CachedNode().Find("Locked");
    EXPECT_FALSE(Place(2).Locked() || Place(3).Locked()) << "one kind is still to build on either plot";
    EXPECT_TRUE(sign.ActiveSelf());
    EXPECT_FALSE(lock.ActiveSelf());

    Buy(2, ArenaType::Double);
    Frames(3, false);
    EXPECT_TRUE(Place(3).Locked());
    EXPECT_FALSE(sign.ActiveSelf()) << "no sign invites a build that cannot happen";
    EXPECT_TRUE(lock.ActiveSelf());
    const auto* reason = lock.Find("Reason")->GetComponent<Engine::TextMesh>();
    EXPECT_EQ(reason->Text(), GameEntry::Localization().GetText("UI.Build.AllTaught")) << "the lock says why";
    const Engine::Vector2 at = OnScreen(Place(3), {0, 0.5f});
    Press(at, at);
    // Every row says Built; the screen is still where the next town is told and opened.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].asset, AssetUtility::GetUIFormAsset("BuildForm"));
}

// The whole way by touch: tap the plot, tap the button of the first row, wait for the room and
// find an arena that can take trainees.
TEST_F(SchoolTapTest, FromATapOnThePlotThroughTheBuildScreenToATrainingArena) {
    EnterAndSettle();
    GameController::Instance().AddCoin(5000);
    // Read after the coins were added, so the difference checked later is the price alone.
    const double coins = SettingExtension::GetCoinCount(GameEntry::Setting());
    const Engine::Vector2 plot = OnScreen(Place(1), {0, 0.5f});
    Press(plot, plot);
    auto* form = dynamic_cast<BuildForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::BuildForm));
    ASSERT_NE(form, nullptr);
    // The button's position is read only after the screen has finished showing, as it may still
    // move before that.
    for (int i = 0; i < 60 && !form->ShowCompleted(); ++i) Frames(1, false);
    ASSERT_TRUE(form->ShowCompleted());
    // Row 0 offers the dart arena, which the price and the saved type confirm below.
    const Engine::Vector2 buy = Testing::ScreenTestHost::ScreenPosition(*form->Items().at(0)->GetNode().Find("BtnBuild"));
    Press(buy, buy);
    EXPECT_EQ(SettingExtension::GetCoinCount(GameEntry::Setting()), coins - BuildRow(ArenaType::Dart).Cost());
    ASSERT_NE(School().GetArena(1), nullptr);
    EXPECT_EQ(School().GetArena(1)->Type, ArenaType::Dart);
    ASSERT_TRUE(Place(1).Building());

    // The room is built once the build screen has gone.
    int closedAt = -1, builtAt = -1;
    // closedAt and builtAt keep the first frame of their event, with -1 for not yet; the loop ends
    // when the room is done.
    for (int frame = 0; frame < 30 * 20 && builtAt < 0; ++frame) {
        Frames(1, false);
        const bool open = UIExtension::HasUIForm(GameEntry::UI(), UIFormId::BuildForm);
        if (!open && closedAt < 0) closedAt = frame;
        if (!Place(1).Building()) builtAt = frame;
    }
    ASSERT_GE(closedAt, 0) << "the build screen closes itself after a purchase";
    ASSERT_GE(builtAt, 0);
    // Strictly later, so a room finished in the very frame in which the screen closes would fail.
    EXPECT_GT(builtAt, closedAt);
    ASSERT_NE(ArenaOn(Place(1)), nullptr);
    // No frames are run in between: once the place has stopped building, its arena must be ready
    // to lend.
    EXPECT_TRUE(ArenaOn(Place(1))->HasFreePosition());
}

}  // namespace
