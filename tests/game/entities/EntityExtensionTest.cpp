/*
 * Shows entities in a headless game and checks what reaches the entity manager and the log. The
 * fixture starts the game, fills a one-row Entity table and then begins to collect warnings. A
 * test shows an entity under a fresh serial id, runs a few frames so that it can load, and looks
 * it up by that id.
 */
#include "../GameTestHost.h"
#include "game/entities/EntityExtension.h"
#include "game/flow/GameBootstrap.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Korvath;

namespace {

// A headless game whose assets are the test fixtures, with an Entity table
// naming one template ("Probe").
class EntityFixture : public ::testing::Test, public Testing::GameTestHost {
protected:
    EntityFixture() : GameTestHost({.assets = Testing::TestAssets::Fixtures, .name = "korvath-entity-test"}, false) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        auto& table = GameEntry::DataTable().CreateDataTable<DREntity>();
        std::string error;
        // The row begins with a tab, so its first column is empty; the next two give id 1 and the
        // name Probe.
        ASSERT_TRUE(table.ParseText("\t1\tProbe\n", "Entity", error)) << error;
        // Added after start-up, because one test compares the whole list of warnings and must see
        // just those its own calls caused.
        listener = Engine::Log::AddListener([this](Engine::LogLevel level, std::string_view line) {
            if (level >= Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to go before the fixture is destroyed.
        Engine::Log::RemoveListener(listener);
        Stop();
    }

    std::vector<std::string> warnings;
    int listener = 0;
};

}  // namespace

TEST(EntityExtension, SerialIdsCountDownFromMinusOne) {
    const int first = EntityExtension::GenerateSerialId();
    EXPECT_LT(first, 0);
    // Compared with the first id drawn rather than with -1, since earlier tests in the same
    // process may already have used ids.
    EXPECT_EQ(EntityExtension::GenerateSerialId(), first - 1);
}

TEST_F(EntityFixture, ShowsARecordAndAppliesItsTransformUnlessTheAssetKeepsItsOwn) {
    auto record = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), 1);
    record->Position = {1, 2, 0};
    record->UseNativeScale = true;
    EntityExtension::ShowEntity<Entity>(GameEntry::Entity(), "Background", 90, record);
    Frames(3);
    auto* entity = dynamic_cast<Entity*>(GameEntry::Entity().GetEntity(record->Id()));
    ASSERT_NE(entity, nullptr) << (warnings.empty() ? "" : warnings.front());
    EXPECT_EQ(entity->Data(), record);
    EXPECT_EQ(entity->CachedNode().LocalPosition(), (Engine::Vector3{1, 2, 0}));
    EXPECT_EQ(entity->CachedNode().LocalScale(), (Engine::Vector3{3, 3, 1})) << "the asset's own scale stays";
    EXPECT_EQ(entity->Name(), "[Entity " + std::to_string(record->Id()) + "]");
}

TEST_F(EntityFixture, MissingRecordsAndRowsAreWarnedAndShowNothing) {
    EntityExtension::ShowEntity<Entity>(GameEntry::Entity(), "Background", 90, nullptr);
    auto record = std::make_shared<GameSceneData>(EntityExtension::GenerateSerialId(), 42);
    EntityExtension::ShowEntity<Entity>(GameEntry::Entity(), "Background", 90, record);
    Frames(2);
    // The order matters: the null record is refused first, then type id 42 finds no row in a table
    // that holds just id 1.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Data is invalid.", "Can not load entity id '42' from data table."}));
    EXPECT_EQ(GameEntry::Entity().EntityCount(), 0);
}

TEST_F(EntityFixture, UserDataThatIsNoRecordIsAnError) {
    const int id = EntityExtension::GenerateSerialId();
    // Calls the manager directly with a plain string as user data. The entity is still shown, but
    // its record stays null.
    GameEntry::Entity().ShowEntity<Entity>(id, "Assets/Game/Entities/Probe.template.json", "Background", 90, std::string("x"));
    Frames(3);
    auto* entity = dynamic_cast<Entity*>(GameEntry::Entity().GetEntity(id));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->Data(), nullptr);
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Entity data is invalid."), warnings.end());
}
