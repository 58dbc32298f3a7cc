// A player's first minutes, played only with fingers and the back key at screen
// positions: the whole start-up chain over the shipped assets and a fresh save,
// the real controller, the school scene and its screens, in one headless game.
#include "../GameTestHost.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/agents/Trainee.h"
#include "game/camera/BICamera.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/flow/procedures/ProcedureMain.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/SettingExtension.h"
#include "game/school/BaseArena.h"
#include "game/school/BusinessMode.h"
#include "game/school/GameScene.h"
#include "game/school/NotFixedArena.h"
#include "game/school/RecruitArea.h"
#include "game/school/RegisteredArea.h"
#include "game/school/TrainingArea.h"
#include "game/ui/ArenaUpgradeForm.h"
#include "game/ui/BuildForm.h"
#include "game/ui/BuildItem.h"
#include "game/ui/ReceptionUpgradeForm.h"
#include "game/ui/RecruitUpgradeForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UpgradeItem.h"

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/LoopListView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Korvath {
namespace {

using Engine::InputEventType;
using Engine::Vector2;

// Prices of the shipped tables: the dart arena and the second desk.
constexpr double DartPrice = 1000, SecondDeskPrice = 1500;
// The dart arena's first milestone decoration: its floor.
const std::string DecoratedFloor = "Floor_Dart_10";

class Playthrough : public ::testing::Test, public Testing::GameTestHost {
protected:
    Playthrough() : GameTestHost({.name = "korvath-playthrough"}, false) {}
    void SetUp() override {
        Engine::Random::Seed(5);
        ASSERT_NO_FATAL_FAILURE(Start());
        // The start-up chain the executable runs; the main procedure opens the session.
        Game().StartGame();
        ASSERT_TRUE(FramesUntil([] { return dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr; }, 600));
        ASSERT_TRUE(FramesUntil([] { return Scene() != nullptr && GameController::Instance().SourceBarFormSerialId(); }));
        // The scene's areas stand up over a few frames (trainers, empty plots).
        Frames(10);
    }
    void TearDown() override { Stop(); }

    static GameScene* Scene() {
        const auto* mode = dynamic_cast<const BusinessMode*>(GameController::Instance().GameMode());
        return mode != nullptr ? mode->GameScene() : nullptr;
    }
    static const GameSceneConfigs& Configs() { return *Scene()->Configs(); }
    static const SchoolInfo& School() { return GameController::Instance().School(); }
    static double Coins() { return SettingExtension::GetCoinCount(GameEntry::Setting()); }
    // Coins the player saved up elsewhere.
    static void SaveCoins(double coins) { SettingExtension::SetCoinCount(GameEntry::Setting(), coins); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            GameTestHost::Frames(1);
            const Engine::RenderSystem& renderer = App().Renderer();
            // The controller exists from the main procedure on; before, nothing of the school does.
            const bool inMain = dynamic_cast<ProcedureMain*>(GameEntry::Procedure().CurrentProcedure()) != nullptr;
            const bool stands = inMain && Scene() != nullptr && Scene()->Complete() && GameController::Instance().SourceBarFormSerialId();
            drawn.push_back({inMain, renderer.Cover() != nullptr, renderer.CoverAlpha(), stands});
        }
    }
    // What each frame showed: in the main procedure or before, the start-up cover,
    // how opaque, over a school that stood complete or not.
    struct Drawn {
        bool inMain;
        bool cover;
        float alpha;
        bool schoolStands;
    };
    std::vector<Drawn> drawn;
    template <typename F>
    bool FramesUntil(F&& condition, int limit = 150) {
        // Through this fixture's Frames, so every frame is recorded.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // Where the finger goes to hit an area: its tap box's centre through the school camera.
    static Vector2 OnScreen(const BaseArea& area) { return GameEntry::MoveCamera()->CurrentCamera()->WorldToScreen(area.ClickCentre()); }
    static Vector2 OnScreen(const Engine::Node& node) { return ScreenPosition(node); }

    void Touch(InputEventType type, Vector2 at) { Input({.type = type, .fingerId = 0, .position = at}); }
    void Tap(Vector2 at) {
        Touch(InputEventType::TouchBegan, at);
        Frames(1);
        Touch(InputEventType::TouchEnded, at);
        Frames(1);
    }
    void Tap(const BaseArea& area) { Tap(OnScreen(area)); }
    void Tap(const Engine::Node& node) { Tap(OnScreen(node)); }
    // A finger pulled across the screen, a few pixels a frame.
    void Drag(Vector2 from, Vector2 by, int steps = 8) {
        Touch(InputEventType::TouchBegan, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Touch(InputEventType::TouchMoved, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Touch(InputEventType::TouchEnded, from + by);
        Frames(1);
    }
    // The desktop pinch (ctrl and the wheel): two fingers around the point, 4 frames.
    void Pinch(Vector2 at, float spread) {
        Input({.type = InputEventType::Pinch, .position = at, .delta = {spread, 0}});
        Frames(8);
    }
    void Back() {
        Input({.type = InputEventType::KeyDown, .key = Engine::Key::Back});
        Frames(1);
        Input({.type = InputEventType::KeyUp, .key = Engine::Key::Back});
        Frames(1);
    }

    static bool IsOpen(UIFormId id) { return UIExtension::HasUIForm(GameEntry::UI(), id); }
    static bool AnyScreenOpen() {
        for (UIFormId id : {UIFormId::BuildForm, UIFormId::ArenaUpgradeForm, UIFormId::ReceptionUpgradeForm, UIFormId::RecruitUpgradeForm})
            if (IsOpen(id)) return true;
        return false;
    }
    // Waits until the pop-up is open and has popped in: only then do its buttons take taps.
    template <typename TForm>
    TForm* Opened(UIFormId id) {
        if (!FramesUntil([id] { return IsOpen(id); })) return nullptr;
        auto* form = static_cast<TForm*>(UIExtension::GetUIForm(GameEntry::UI(), id));
        const Engine::TweenAnimation* frameIn = Engine::TweenAnimation::Find(form->GetNode(), "Frame_In");
        return FramesUntil([&] { return form->ShowCompleted() && (frameIn == nullptr || frameIn->IsComplete()); }) ? form : nullptr;
    }
    bool Closed(UIFormId id) {
        return FramesUntil([id] { return !IsOpen(id); });
    }
    static int TraineesTraining() {
        int count = 0;
        for (auto* logic : GameEntry::Entity().GetEntities("Assets/Game/Entities/Trainee.template.json"))
            if (const auto* t = dynamic_cast<Trainee*>(logic); t != nullptr && t->CurrentStatus() == TraineeStatus::Training) ++count;
        return count;
    }

};

TEST_F(Playthrough, AFreshSchoolIsBuiltUpgradedAndStaffedByTapsAlone) {
    ASSERT_TRUE(School().Arenas && School().Arenas->empty() && Coins() == DartPrice) << "a fresh school";
    TrainingArea& plot = *Configs().TrainingAreas[0];

    // A finger pulled across the empty plot is a pan, not a tap.
    Drag(OnScreen(plot), {60, 0});
    Frames(5);
    EXPECT_FALSE(AnyScreenOpen());

    Tap(plot);
    auto* build = Opened<BuildForm>(UIFormId::BuildForm);
    ASSERT_NE(build, nullptr) << "a tap on the empty plot opens the build screen";
    ASSERT_FALSE(build->Items().empty());
    Tap(*build->Items()[0]->GetNode().Find("BtnBuild"));
    EXPECT_EQ(Coins(), 0) << "the dart arena costs what a new school has";
    ASSERT_TRUE(Closed(UIFormId::BuildForm));
    ASSERT_TRUE(School().Arenas && School().Arenas->size() == 1u);
    EXPECT_EQ(School().Arenas->front().Index, 0);
    Tap(plot);
    Frames(5);
    EXPECT_FALSE(AnyScreenOpen()) << "a room being built opens nothing";

    // The room is built, trainees come, register and train; the school earns.
    ASSERT_TRUE(FramesUntil([&] { return plot.Arena() != nullptr && !plot.Arena()->Building(); }, 30 * 20)) << "the arena stands";
    ASSERT_TRUE(FramesUntil([] { return TraineesTraining() > 0; }, 30 * 60)) << "a trainee trains";
    EXPECT_GT(Coins(), 0);

    SaveCoins(1e6);
    Tap(plot);
    auto* arena = Opened<ArenaUpgradeForm>(UIFormId::ArenaUpgradeForm);
    ASSERT_NE(arena, nullptr) << "a tap on the built arena opens its upgrade screen";
    EXPECT_EQ(arena->Index(), 0);
    // The first row the school may buy (a row can wait for another's level).
    UpgradeItem* row = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (UpgradeItem* item : arena->Items())
            if (item->CanUpgrade()) return (row = item) != nullptr;
        return false;
    }));
    const int attribute = row->UpgradeInfo()->Attribute();
    const int level = School().Arenas->front().GetAttributeInfo(attribute)->Level;
    Tap(row->BtnUpgrade());
    EXPECT_EQ(School().Arenas->front().GetAttributeInfo(attribute)->Level, level + 1);
    EXPECT_LT(Coins(), 1e6);

    // Income raised to its first milestone: the treasure is claimed and its decoration saved.
    UpgradeItem* income = nullptr;
    for (UpgradeItem* item : arena->Items())
        if (item->UpgradeInfo()->Attribute() == ArenaAttribute::TeachingIncome) income = item;
    ASSERT_NE(income, nullptr);
    const double fee = plot.Arena()->ArenaTeachIncome()->Para();
    for (int taps = 0; taps < 30 && !arena->TreasureClaimable(); ++taps) {
        Tap(income->BtnUpgrade());
        Frames(2);
    }
    ASSERT_TRUE(FramesUntil([&] { return arena->TreasureClaimable(); })) << "a treasure waits at the milestone";
    EXPECT_GT(plot.Arena()->ArenaTeachIncome()->Para(), fee) << "the arena standing in the school charges the new fee";
    Engine::Node& confirm = *arena->GetNode().Find("Frame/PanelUnlock/Box/BtnComfirm");
    ASSERT_TRUE(FramesUntil([&] {
        if (!confirm.ActiveInHierarchy()) Tap(*arena->GetNode().Find("Frame/BtnTreasure"));
        return confirm.ActiveInHierarchy();
    }));
    const ArenaInfo& dart = School().Arenas->front();
    ASSERT_TRUE(dart.Decorations && dart.Decorations->size() == 1u) << "the claimed decoration is saved";
    Tap(confirm);
    ASSERT_TRUE(FramesUntil([&] { return !arena->GetNode().Find("Frame/PanelUnlock")->ActiveInHierarchy(); }));
    // The new floor is laid once the screen has closed, where the player sees it.
    const auto floorName = [&] {
        const auto* floor = plot.Arena()->CachedNode().GetComponent<Engine::SpriteRenderer>();
        return floor != nullptr && floor->GetSprite() != nullptr ? floor->GetSprite()->name : std::string();
    };
    const std::string oldFloor = floorName();
    ASSERT_NE(oldFloor, DecoratedFloor);
    Frames(30);
    EXPECT_EQ(floorName(), oldFloor) << "nothing is laid behind the open screen";

    // Past the income its places wait for, one more training place: built once the screen is closed.
    const auto& dartArena = dynamic_cast<const NotFixedArena&>(*plot.Arena());
    const std::size_t places = dartArena.Facilities().size();
    for (UpgradeItem* item : arena->Items())
        if (item->UpgradeInfo()->Attribute() == ArenaAttribute::Count) Tap(item->BtnUpgrade());
    Back();
    ASSERT_TRUE(Closed(UIFormId::ArenaUpgradeForm)) << "the back key closes the pop-up";
    EXPECT_TRUE(FramesUntil([&] { return floorName() == DecoratedFloor; })) << "the claimed floor is laid after the screen closed";
    EXPECT_TRUE(FramesUntil([&] { return dartArena.Facilities().size() == places + 1; })) << "the new place stands in the arena";

    // The second desk: hired on the reception screen, staffed at once.
    const RegisteredArea& reception = *Configs().RegisteredAreas[0];
    SaveCoins(SecondDeskPrice);
    Tap(reception);
    auto* desks = Opened<ReceptionUpgradeForm>(UIFormId::ReceptionUpgradeForm);
    ASSERT_NE(desks, nullptr) << "a tap on the reception opens its screen";
    ASSERT_TRUE(FramesUntil([&] { return desks->ScrollView().ShownRow(1) != nullptr; }));
    Tap(desks->ScrollView().ShownRow(1)->GetComponent<UpgradeItem>()->BtnUpgrade());
    EXPECT_EQ(Coins(), 0);
    ASSERT_EQ(School().Receptions->size(), 2u);
    EXPECT_TRUE(FramesUntil([&] { return reception.Trainers().size() == 2u; })) << "the new desk gets its trainer";
    Back();
    ASSERT_TRUE(Closed(UIFormId::ReceptionUpgradeForm));

    // Recruiting raised: trainees come more often.
    const auto* mode = dynamic_cast<const BusinessMode*>(GameController::Instance().GameMode());
    const float interval = mode->SpawnInterval();
    const int recruit = School().Recruit->Level;
    SaveCoins(1e6);
    Tap(*Configs().RecruitArea);
    auto* recruiting = Opened<RecruitUpgradeForm>(UIFormId::RecruitUpgradeForm);
    ASSERT_NE(recruiting, nullptr) << "a tap on the recruiting stand opens its screen";
    Tap(recruiting->Item()->BtnUpgrade());
    EXPECT_EQ(School().Recruit->Level, recruit + 1);
    EXPECT_LT(mode->SpawnInterval(), interval);
    Back();
    EXPECT_TRUE(Closed(UIFormId::RecruitUpgradeForm));
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, first: " << errors.front();
}

// The path a new player takes first: two arenas bought one after the other,
// then an upgrade of the first. The second purchase grows the school's list of
// arenas; nothing may still point into the old one.
TEST_F(Playthrough, TwoArenasBoughtThenTheFirstUpgraded) {
    SaveCoins(7000);
    const auto buy = [&](TrainingArea& plot, std::size_t item) {
        Tap(plot);
        auto* build = Opened<BuildForm>(UIFormId::BuildForm);
        ASSERT_NE(build, nullptr);
        ASSERT_GT(build->Items().size(), item);
        Tap(*build->Items()[item]->GetNode().Find("BtnBuild"));
        ASSERT_TRUE(Closed(UIFormId::BuildForm));
        ASSERT_TRUE(FramesUntil([&] { return plot.Arena() != nullptr && !plot.Arena()->Building(); }, 30 * 20)) << "the arena stands";
    };
    TrainingArea& first = *Configs().TrainingAreas[0];
    TrainingArea& second = *Configs().TrainingAreas[1];
    ASSERT_NO_FATAL_FAILURE(buy(first, 0));
    ASSERT_NO_FATAL_FAILURE(buy(second, 1));
    ASSERT_EQ(School().Arenas->size(), 2u);

    Tap(first);
    auto* arena = Opened<ArenaUpgradeForm>(UIFormId::ArenaUpgradeForm);
    ASSERT_NE(arena, nullptr);
    UpgradeItem* row = nullptr;
    ASSERT_TRUE(FramesUntil([&] {
        for (UpgradeItem* item : arena->Items())
            if (item->CanUpgrade()) return (row = item) != nullptr;
        return false;
    }));
    const int attribute = row->UpgradeInfo()->Attribute();
    const int level = School().GetArena(0)->GetAttributeInfo(attribute)->Level;
    Tap(row->BtnUpgrade());
    Frames(30);
    EXPECT_EQ(School().GetArena(0)->GetAttributeInfo(attribute)->Level, level + 1);
    Back();
    ASSERT_TRUE(Closed(UIFormId::ArenaUpgradeForm));

    // Every screen of the school opens and closes again.
    Tap(*Configs().RegisteredAreas[0]);
    ASSERT_NE(Opened<ReceptionUpgradeForm>(UIFormId::ReceptionUpgradeForm), nullptr);
    Back();
    ASSERT_TRUE(Closed(UIFormId::ReceptionUpgradeForm));
    Tap(*Configs().RecruitArea);
    ASSERT_NE(Opened<RecruitUpgradeForm>(UIFormId::RecruitUpgradeForm), nullptr);
    Back();
    ASSERT_TRUE(Closed(UIFormId::RecruitUpgradeForm));
    Tap(second);
    ASSERT_NE(Opened<ArenaUpgradeForm>(UIFormId::ArenaUpgradeForm), nullptr);
    Back();
    ASSERT_TRUE(Closed(UIFormId::ArenaUpgradeForm));
    Tap(*Configs().TrainingAreas[2]);
    ASSERT_NE(Opened<BuildForm>(UIFormId::BuildForm), nullptr);
    Back();
    ASSERT_TRUE(Closed(UIFormId::BuildForm));
    Frames(60);
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, first: " << errors.front();
}

TEST_F(Playthrough, TheSplashCoversTheStartUntilTheSchoolStandsAndThenFades) {
    Frames(30);
    int fading = 0;
    bool lifted = false, stood = false;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        if (d.inMain && !d.schoolStands) {
            EXPECT_TRUE(d.cover && d.alpha == 1) << "frame " << i << " showed a school still being put together";
        }
        if (d.inMain && d.schoolStands && !stood) {
            stood = true;
            EXPECT_TRUE(!d.cover || d.alpha < 1) << "frame " << i << ", the first complete one, was drawn under the whole cover";
        }
        if (d.cover && d.alpha < 1) ++fading;
        lifted = lifted || (i > 0 && drawn[i - 1].cover && !d.cover);
        EXPECT_FALSE(lifted && d.cover) << "the cover came back at frame " << i;
    }
    EXPECT_GE(fading, 5) << "it fades rather than vanishes";
    EXPECT_TRUE(lifted) << "the cover is gone once the school stands";
}

TEST_F(Playthrough, APinchZoomsTheSchoolADragPansItAndNeitherReachesThroughAPopUp) {
    BICamera& camera = *GameEntry::MoveCamera();
    const float fitted = camera.CurrentCamera()->OrthographicSize();
    EXPECT_NEAR(fitted, 12.4f, 1e-3f) << "the school opens with every plot below the bar";
    const Vector2 centre{540, 960};

    // Two fingers spread apart on the school.
    Pinch(centre, +1);
    EXPECT_LT(camera.CurrentCamera()->OrthographicSize(), fitted) << "spreading the fingers zooms in";
    EXPECT_GE(camera.CurrentCamera()->OrthographicSize(), camera.OrthographicSize().x);

    const Engine::Vector3 before = camera.GetPosition();
    Drag(centre, {0, -150});
    Frames(30);
    EXPECT_GT(camera.GetPosition().y, before.y + 0.5f) << "pulling the school down shows what lies above";
    EXPECT_FALSE(AnyScreenOpen()) << "a pan is no tap";

    // The plot moved with the school: a tap where it now is still opens its screen.
    Tap(*Configs().TrainingAreas[0]);
    ASSERT_NE(Opened<BuildForm>(UIFormId::BuildForm), nullptr);
    const Engine::Vector3 open = camera.GetPosition();
    Drag(centre, {0, 200});
    Frames(30);
    EXPECT_EQ(camera.GetPosition(), open) << "a drag on the pop-up leaves the school where it is";
    Tap(*Configs().RegisteredAreas[0]);
    Frames(5);
    EXPECT_TRUE(IsOpen(UIFormId::BuildForm));
    EXPECT_FALSE(IsOpen(UIFormId::ReceptionUpgradeForm)) << "nothing behind the pop-up is tapped";
    Back();
    ASSERT_TRUE(Closed(UIFormId::BuildForm));

    // The resource bar lies over the top plots: a tap on it is the bar's, not the plot's.
    const TrainingArea& top = *Configs().TrainingAreas[2];
    const Vector2 bar = OnScreen(*GameEntry::UI().GetUIForm(*GameController::Instance().SourceBarFormSerialId())->GetNode().Find("Top"));
    // Pan until the plot's centre lies under the bar, as a player scrolling up would see it.
    const float under = top.ClickCentre().y - camera.CurrentCamera()->ScreenToWorld({OnScreen(top).x, bar.y}).y;
    Engine::Vector3 panned = camera.GetPosition();
    panned.y += under;
    camera.SetPosition(panned);
    ASSERT_TRUE(top.Contains(GameEntry::MoveCamera()->CurrentCamera()->ScreenToWorld({OnScreen(top).x, bar.y})));
    Tap({OnScreen(top).x, bar.y});
    Frames(5);
    EXPECT_FALSE(AnyScreenOpen());
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, first: " << errors.front();
}

}  // namespace
}  // namespace Korvath
