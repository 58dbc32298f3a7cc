/*
 * Runs the visual effects in a headless game over the real assets and checks how long they live,
 * what they show and how they come back for a second show. A test creates a data record with a
 * fresh serial id, passes it to the matching EntityExtension show operation, waits through
 * WaitShown until the entity is loaded, then steps frames and reads the effect's nodes. Child
 * effects hang under one parent entity that SetUp shows first. The fixture also collects logged
 * warnings, and TearDown fails the test if there were any, so a test can fail there although its
 * own checks passed.
 */
#include "../../GameTestHost.h"
#include "game/entities/effects/BloodTextEffect.h"
#include "game/entities/effects/BuiltEffect.h"
#include "game/entities/effects/CallEffect.h"
#include "game/entities/effects/CoinEffect.h"
#include "game/entities/effects/CoinTextEffect.h"
#include "game/entities/effects/DecorationEffect.h"
#include "game/entities/effects/FacilityBuildEffect.h"
#include "game/entities/effects/FloatingText.h"
#include "game/entities/effects/FogEffect.h"
#include "game/entities/effects/RoomBuildEffect.h"

#include "engine/core/Log.h"
#include "engine/text/TextMesh.h"
#include "game/entities/ProgressBar.h"
#include "game/data/DREntity.h"
#include "game/data/DRSound.h"
#include "game/entities/EntityExtension.h"
#include "game/entry/Constant.h"
#include "game/flow/GameBootstrap.h"
#include "game/entry/GameEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Korvath;
namespace E = Constant::Entity;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless game over the shipped assets, with the Entity and Sound tables.
// A plain entity from the room-building template stands in as the parent of
// child effects (it has the nodes "Frame", "Hammer" and "Dust").
class EffectsFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    EffectsFixture() : GameTestHost({.name = "korvath-effects-test"}, false) {}
    void SetUp() override {
        Engine::Log::SetConsoleEnabled(false);
        // Registered before Start(), so warnings logged while the game starts count too. The line
        // arrives as a string_view and is copied into an owned string, because the text behind it
        // need not outlive the call.
        listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        // A fatal failure inside Start() returns from Start() alone; this macro makes SetUp stop
        // as well.
        ASSERT_NO_FATAL_FAILURE(Start());
        std::string error;
        const std::string tables = KORVATH_SOURCE_DIR "/assets/Game/DataTables/";
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<DREntity>().ParseText(ReadFile(tables + "Entity.txt"), "Entity", error)) << error;
        ASSERT_TRUE(GameEntry::DataTable().CreateDataTable<DRSound>().ParseText(ReadFile(tables + "Sound.txt"), "Sound", error)) << error;
        parentId = EntityExtension::GenerateSerialId();
        GameEntry::Entity().ShowEntity<Entity>(parentId, "Assets/Game/Effect/EffectRoomBuild.template.json", "Background", 0,
                                               Entity::Wrap(std::make_shared<GameSceneData>(parentId, 0)));
        Frames(2);
        ASSERT_TRUE(GameEntry::Entity().HasEntity(parentId));
        // Moved away from the origin, so a child's local and world positions differ and a mix-up
        // of the two shows.
        GameEntry::Entity().GetEntity(parentId)->CachedNode().SetPosition({3, 4, 0});
    }
    // Stop() comes first, so warnings from shutting down are collected too. The listener must be
    // removed before the fixture dies, since its lambda holds this. The check comes last, when
    // nothing more can be added to the list.
    void TearDown() override {
        Stop();
        Engine::Log::RemoveListener(listener);
        Engine::Log::SetConsoleEnabled(true);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
    }
    // Shown (loaded) within a few frames, then the frames until it hides itself.
    template <typename T>
    T* WaitShown(int id) {
        // Steps at most five frames. The cast gives null for an entity of another type, so callers
        // must check the result before using it.
        for (int i = 0; i < 5 && !GameEntry::Entity().HasEntity(id); ++i) Frames(1);
        return dynamic_cast<T*>(GameEntry::Entity().GetEntity(id));
    }
    // Counts whole frames and converts them to seconds. The limit keeps an effect that fails to
    // hide from hanging the test; the return value is then about limit, so callers check HasEntity
    // as well where the difference matters.
    float SecondsUntilHidden(int id, float limit = 5) {
        int frames = 0;
        while (GameEntry::Entity().HasEntity(id) && frames * Engine::Application::FrameSeconds < limit) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames * Engine::Application::FrameSeconds);
    }
    // The path must exist in the parent's template, because the result of Find is dereferenced
    // directly. An empty path means the parent's root node.
    [[nodiscard]] Engine::Node& ParentNode(std::string_view path = {}) const {
        Engine::Node& root = GameEntry::Entity().GetEntity(parentId)->CachedNode();
        return path.empty() ? root : *root.Find(path);
    }

    std::vector<std::string> warnings;
    int listener = 0;
    int parentId = 0;
};

}  // namespace

TEST(FloatingText, SignThenTheFormattedAbsoluteAmount) {
    // Zero counts as positive and gets a plus sign; a fraction keeps its decimal and whole amounts
    // show none.
    const std::vector<std::pair<double, std::string>> cases{{0, "+0"}, {-35, "-35"}, {100, "+100"}, {-0.5, "-0.5"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(FloatingText::FormatAmount(amount), text) << amount;
}

// Each self-hiding effect, shown through its own operation, lives for its
// sequence and hides itself; the window allows the load frames and one frame's step.
TEST_F(EffectsFixture, SelfHidingEffectsHideThemselvesAfterTheirSequence) {
    struct Case {
        const char* name;
        // Shows the effect and returns the serial id it used, by which the loop waits for it.
        std::function<int()> show;
        float seconds;  // the sequence: waits, rise and the authored fades
    };
    auto& entities = GameEntry::Entity();
    auto id = [] { return EntityExtension::GenerateSerialId(); };
    // The lambdas capture by reference and are called within this test, while id and entities are
    // still alive. The texts' time is the 0.4 s rise plus 0.35 s of fades, so 0.75 s.
    const std::vector<Case> cases{
        {"coin", [&] { int i = id(); EntityExtension::ShowEffectCoin(entities, std::make_shared<EffectData>(i, E::EffectCoin)); return i; }, 0.7f},
        {"fog", [&] { int i = id(); EntityExtension::ShowEffectFog(entities, std::make_shared<ChildEntityData>(i, E::EffectFog, parentId)); return i; }, 0.5f},
        {"decoration", [&] { int i = id(); EntityExtension::ShowEffectDecoration(entities, std::make_shared<DecorationEffectData>(i, E::EffectDecoration, parentId, "", 30, Engine::Vector3{2, 1, 1})); return i; }, 1.0f},
        {"coin text", [&] { int i = id(); EntityExtension::ShowEffectCoinText(entities, std::make_shared<CoinTextEffectData>(i, E::EffectCoinText, 100)); return i; }, 0.4f + 0.35f},
        {"blood text", [&] { int i = id(); EntityExtension::ShowEffectBloodText(entities, std::make_shared<BloodTextEffectData>(i, E::EffectBloodText, -35, false)); return i; }, 0.4f + 0.35f},
        {"zoomed blood text", [&] { int i = id(); EntityExtension::ShowEffectBloodText(entities, std::make_shared<BloodTextEffectData>(i, E::EffectBloodText, -35, true)); return i; }, 0.4f + 0.35f},
    };
    for (const Case& c : cases) {
        const int effect = c.show();
        ASSERT_NE(WaitShown<EffectEntity>(effect), nullptr) << c.name;
        const float lived = SecondsUntilHidden(effect);
        EXPECT_NEAR(lived, c.seconds, 0.1f) << c.name;
        // Tells an effect that hid itself from one still showing when SecondsUntilHidden gave up
        // at its limit.
        EXPECT_FALSE(entities.HasEntity(effect)) << c.name;
    }
}

TEST_F(EffectsFixture, CoinTextShowsTheAmountOnBothTextsAndRisesFromItsPosition) {
    const int id = EntityExtension::GenerateSerialId();
    auto record = std::make_shared<CoinTextEffectData>(id, E::EffectCoinText, 100);
    record->Position = {1, 2, 0};
    EntityExtension::ShowEffectCoinText(GameEntry::Entity(), record);
    auto* effect = WaitShown<CoinTextEffect>(id);
    ASSERT_NE(effect, nullptr);
    Engine::Node& node = effect->CachedNode();
    EXPECT_EQ(node.GetComponent<Engine::TextMesh>()->Text(), "+100");
    EXPECT_EQ(node.Find("Text_CoinInner")->GetComponent<Engine::TextMesh>()->Text(), "+100");
    Frames(15);  // past the 0.4 s rise, into the fades
    // The text started at y = 2, so the rise is 0.6 units and is finished by now.
    EXPECT_NEAR(node.Position().y, 2.6f, 1e-3f);
    EXPECT_LT(node.GetComponent<Engine::TextMesh>()->Style().color.a, 1.0f);

    // A pooled instance shown again starts from its rewound look.
    SecondsUntilHidden(id);
    const int again = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffectCoinText(GameEntry::Entity(), std::make_shared<CoinTextEffectData>(again, E::EffectCoinText, -5));
    auto* reused = WaitShown<CoinTextEffect>(again);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->CachedNode().GetComponent<Engine::TextMesh>()->Text(), "-5");
    // The first show ended with its alpha faded, so full alpha here proves the look was reset for
    // the new show.
    EXPECT_FLOAT_EQ(reused->CachedNode().GetComponent<Engine::TextMesh>()->Style().color.a, 1.0f);
}

TEST_F(EffectsFixture, OnlyAZoomedBloodTextSwellsAndFlashes) {
    for (const bool zoom : {false, true}) {
        const int id = EntityExtension::GenerateSerialId();
        EntityExtension::ShowEffectBloodText(GameEntry::Entity(), std::make_shared<BloodTextEffectData>(id, E::EffectBloodText, 12, zoom));
        auto* effect = WaitShown<BloodTextEffect>(id);
        ASSERT_NE(effect, nullptr);
        const auto* inner = effect->CachedNode().Find("Text_CoinInner")->GetComponent<Engine::TextMesh>();
        float largest = 0, greenest = 0;
        // Samples the scale and colour before each step, and reads effect and inner just while the
        // entity is still shown, since a hidden instance may go back to its pool.
        while (GameEntry::Entity().HasEntity(id)) {
            largest = std::max(largest, effect->CachedNode().LocalScale().x);
            greenest = std::max(greenest, inner->Style().color.g);
            Frames(1);
        }
        // Must match zoom both ways: the swell has to appear with it and be absent without it, and
        // the flash below likewise. 1.01 leaves room for rounding at normal size.
        EXPECT_EQ(largest > 1.01f, zoom) << "zoom " << zoom;
        EXPECT_EQ(greenest > 0.5f, zoom) << "the inner text flashes white only when zoomed";
    }
}

TEST_F(EffectsFixture, ChildEffectsAttachUnderTheParentPathWithTheRecordsLocalTransform) {
    const int id = EntityExtension::GenerateSerialId();
    auto record = std::make_shared<DecorationEffectData>(id, E::EffectDecoration, parentId, "Frame", 40, Engine::Vector3{2, 3, 1});
    record->Position = {0.5f, 0.25f, 0};
    record->Scale = {2, 2, 1};
    EntityExtension::ShowEffectDecoration(GameEntry::Entity(), record);
    auto* effect = WaitShown<DecorationEffect>(id);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->CachedNode().Parent(), &ParentNode("Frame"));
    EXPECT_EQ(effect->CachedNode().LocalPosition(), (Engine::Vector3{0.5f, 0.25f, 0}));
    EXPECT_EQ(effect->CachedNode().LocalScale(), (Engine::Vector3{2, 2, 1}));
    const auto* particles = effect->CachedNode().GetComponent<Engine::ParticleSystem>();
    // The 40 and the (2, 3, 1) come from the record, so this shows that the particle settings
    // follow the show's data and are not left as the template has them.
    EXPECT_EQ(particles->Settings().rateOverTime, 40);
    EXPECT_EQ(particles->Settings().shapeScale, (Engine::Vector3{2, 3, 1}));
    Frames(3);
    EXPECT_GT(particles->ParticleCount(), 0);
}

TEST_F(EffectsFixture, BuiltEffectCompletesOncePerShow) {
    const int id = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffectBuilt(GameEntry::Entity(), std::make_shared<ChildEntityData>(id, E::EffectBuilt, parentId));
    auto* effect = WaitShown<BuiltEffect>(id);
    ASSERT_NE(effect, nullptr);
    auto* particles = effect->CachedNode().GetComponent<Engine::ParticleSystem>();
    EXPECT_FALSE(particles->IsAlive()) << "nothing plays on show";
    effect->PlayEffect();
    const Engine::WaitUntil wait = effect->WaitForCompletion();
    // Not complete after 19 frames and complete after 22, which allows a frame or two either side
    // of the effect's length.
    Frames(19);
    EXPECT_FALSE(wait.condition());
    Frames(3);
    EXPECT_TRUE(wait.condition());
    // Emptied and stopped first, so that a live particle system afterwards could come from the
    // second PlayEffect alone.
    particles->Clear();
    particles->Stop();
    effect->PlayEffect();
    Frames(1);
    EXPECT_FALSE(particles->IsAlive()) << "a second play after completing does nothing";

    // Hidden by hand here, since completing does not hide this effect. The next show must then
    // clear the completed flag.
    GameEntry::Entity().HideEntity(id);
    const int again = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffectBuilt(GameEntry::Entity(), std::make_shared<ChildEntityData>(again, E::EffectBuilt, parentId));
    auto* reused = WaitShown<BuiltEffect>(again);
    ASSERT_NE(reused, nullptr);
    EXPECT_FALSE(reused->IsCompleted()) << "a new show may play again";
}

TEST_F(EffectsFixture, RoomBuildEffectPlaysItsClipThroughThenReportsCompletion) {
    const int id = EntityExtension::GenerateSerialId();
    auto record = std::make_shared<BuildEffectData>(id, E::EffectRoomBuild, parentId, "Dust", 2);
    record->Position = {0, 1, 0};
    EntityExtension::ShowEffectRoomBuild(GameEntry::Entity(), record);
    auto* effect = WaitShown<RoomBuildEffect>(id);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Index(), 2);
    EXPECT_EQ(effect->CachedNode().Parent(), &ParentNode("Dust"));
    EXPECT_EQ(effect->CachedNode().LocalPosition(), (Engine::Vector3{0, 1, 0}));
    effect->PlayEffect();
    const Engine::WaitUntil wait = effect->WaitForPlayCompletion();
    int frames = 0;
    while (!wait.condition() && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * Engine::Application::FrameSeconds, 1.5f, 0.05f) << "the clip's length";
    EXPECT_TRUE(GameEntry::Entity().HasEntity(id)) << "the owner hides it";
}

// The flash hides itself the moment it reports completion; a wait taken before
// must still end (the next show's cleared flag must not swallow it).
TEST_F(EffectsFixture, CallEffectWaitEndsAlthoughTheEffectHidesItself) {
    const int id = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffectCall(GameEntry::Entity(), std::make_shared<BattleRoleData>(id, E::EffectCall, parentId, "", 0, nullptr, false));
    auto* effect = WaitShown<CallEffect>(id);
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->IsPlayCompleted());
    // Taken while the effect is still shown. Its condition is first asked after the effect has
    // hidden itself, so it must hold without the completion having been observed on the way.
    const Engine::WaitUntil wait = effect->WaitForCompletion();
    SecondsUntilHidden(id);
    EXPECT_FALSE(GameEntry::Entity().HasEntity(id));
    EXPECT_TRUE(wait.condition());
}

TEST_F(EffectsFixture, HidingAnEffectFromOutsideStopsItsSequence) {
    const int id = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffectCoin(GameEntry::Entity(), std::make_shared<EffectData>(id, E::EffectCoin));
    ASSERT_NE(WaitShown<CoinEffect>(id), nullptr);
    // Five frames stop partway through the 0.7 s sequence. If that sequence went on after the
    // hide, the second show would end about five frames too early.
    Frames(5);
    GameEntry::Entity().HideEntity(id);
    const int other = EntityExtension::GenerateSerialId();
    EntityExtension::ShowEffectCoin(GameEntry::Entity(), std::make_shared<EffectData>(other, E::EffectCoin));
    ASSERT_NE(WaitShown<CoinEffect>(other), nullptr);
    // The first show's wait must not hide the reused instance early.
    EXPECT_NEAR(SecondsUntilHidden(other), 0.7f, 0.1f);
}

// The bar fills over the building time and completion follows 0.1 s later; a
// building time of zero (a table may hold one) completes at once instead of
// dividing by it.
TEST_F(EffectsFixture, FacilityBuildEffectFillsItsBarOverTheBuildingTime) {
    for (const float duration : {2.0f, 0.0f}) {
        const int id = EntityExtension::GenerateSerialId();
        EntityExtension::ShowEffectFacilityBuild(GameEntry::Entity(), std::make_shared<BuildEffectData>(id, E::EffectFacilityBuild, parentId, "Hammer", 3));
        auto* effect = WaitShown<FacilityBuildEffect>(id);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Index(), 3);
        effect->PlayEffect(duration);
        const Engine::WaitUntil wait = effect->WaitForPlayCompletion();
        // fullAt is the first frame with a full bar, or -1 until then. For 2 s it should be about
        // two seconds' worth of frames, with completion 0.1 s later; for 0 s the bar must be full
        // within 0.1 s.
        int frames = 0, fullAt = -1;
        while (!wait.condition() && frames < 200) {
            Frames(1);
            ++frames;
            ProgressBar* bar = effect->Bar();
            ASSERT_NE(bar, nullptr) << "the bar arrives before the first fill";
            if (fullAt < 0 && bar->Progress() >= 0.999f) fullAt = frames;
        }
        const float step = Engine::Application::FrameSeconds;
        EXPECT_NEAR(fullAt * step, duration, 0.1f) << duration;
        EXPECT_NEAR((frames - fullAt) * step, 0.1f, 0.07f) << duration;  // whole frames either side
        EXPECT_EQ(effect->Bar()->CachedNode().LocalPosition(), (Engine::Vector3{0, 1.1f, 0}));
        GameEntry::Entity().HideEntity(id);
        // Checked before another frame runs, so the bar must be let go within HideEntity itself.
        EXPECT_EQ(effect->Bar(), nullptr) << "the bar goes with the effect";
        Frames(1);
    }
}
