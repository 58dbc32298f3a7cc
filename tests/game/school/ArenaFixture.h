// A headless game on the real tables and arena templates, with a school of one
// arena, for the arena and facility tests.
#pragma once

#include "../GameTestHost.h"
#include "engine/tween/TweenAnimation.h"
#include "game/data/DRBuild.h"
#include "game/entities/EntityExtension.h"
#include "game/save/SchoolInfo.h"

#include <gtest/gtest.h>

namespace Korvath::Testing {

class ArenaFixture : public ::testing::Test, public GameTestHost {
protected:
    ArenaFixture()
        : GameTestHost({.tables = {"Build", "Arena", "Decorate", "Income", "Para", "Role", "Entity", "Sound"}, .name = "korvath-arena-test"},
                       false) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start());
        OpenSession().SchoolState() = SchoolInfo::Create(1);
        // Everything the arenas attach to: a plain entity standing for the school scene.
        sceneId = EntityExtension::GenerateSerialId();
        GameEntry::Entity().ShowEntity<Entity>(sceneId, AssetUtility::GetEntityAsset("EmptyArena"), "Background", 0,
                                               Entity::Wrap(std::make_shared<GameSceneData>(sceneId, 1)));
        Frames(2);
    }
    void TearDown() override { Stop(); }

    [[nodiscard]] static const DRBuild& Build(ArenaType type) {
        return *GameEntry::DataTable().GetDataTable<DRBuild>()->GetDataRow([type](const DRBuild& b) { return b.Type() == type; });
    }
    template <typename T>
    [[nodiscard]] T* Get(int id) const { return dynamic_cast<T*>(GameEntry::Entity().GetEntity(id)); }
    [[nodiscard]] static SchoolInfo& School() { return *GameController::Instance().SchoolState(); }

    int sceneId = 0;
};

}  // namespace Korvath::Testing
