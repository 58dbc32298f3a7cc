// Trainees walking in from the street pass the fence and through the gate: each
// frame, one that stands behind a prop's ground line is drawn under it, and one
// in front of it is drawn over it.
#include "SchoolFixture.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextMesh.h"
#include "game/agents/RegisteredTrainer.h"
#include "game/agents/Trainee.h"
#include "game/entities/DepthOrder.h"
#include "game/school/GameScene.h"
#include "game/school/RegisteredArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Korvath {
namespace {

using Testing::SchoolFixture;

struct Prop {
    const char* path;
    float halfWidth;  // how far either side of its node a character can overlap it
};

TEST_F(SchoolFixture, TraineesAreDrawnBehindTheFenceAndTheGateThatStandInFrontOfThem) {
    school.Recruit = RecruitInfo{20};
    EnterAndSettle();
    const Engine::Node& scene = Mode().GameScene()->CachedNode();
    const Prop props[] = {{"Ground/FenceLeftLook", 2.4f}, {"Ground/FenceRightLook", 2.4f}, {"Ground/Door", 1.5f},
                          {"RegisteredArea0/Counter", 2.3f}};
    int behind = 0, inFront = 0;
    for (int frame = 0; frame < 30 * 40; ++frame) {
        Frames(1);
        for (const int id : Mode().Trainees()) {
            const auto* trainee = dynamic_cast<const Trainee*>(GameEntry::Entity().GetEntity(id));
            if (trainee == nullptr || !trainee->CachedNode().ActiveInHierarchy()) continue;
            const auto* group = trainee->CachedNode().GetComponent<Engine::SortingGroup>();
            ASSERT_NE(group, nullptr);
            const Engine::Vector3 at = trainee->CachedNode().Position();
            for (const Prop& prop : props) {
                const Engine::Node* node = scene.Find(prop.path);
                ASSERT_NE(node, nullptr) << prop.path;
                const Engine::Vector3 base = node->Position();
                // Only where the two overlap on screen does the order show.
                if (std::abs(at.x - base.x) > prop.halfWidth || at.y < base.y - 1.6f || at.y > base.y + 2) continue;
                const auto* renderer = node->GetComponent<Engine::SpriteRenderer>();
                const auto propKey = std::tuple(Engine::SortingLayers::IdOf(renderer->SortingLayer()), renderer->OrderInLayer());
                const auto traineeKey = std::tuple(Engine::SortingLayers::IdOf(group->SortingLayer()), group->OrderInLayer());
                if (at.y > base.y + 0.1f) {
                    EXPECT_LT(traineeKey, propKey) << "a trainee at " << at.y << " is drawn over " << prop.path;
                    ++behind;
                } else if (at.y < base.y - 0.1f) {
                    EXPECT_GT(traineeKey, propKey) << "a trainee at " << at.y << " is drawn under " << prop.path;
                    ++inFront;
                }
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(behind, 30) << "no trainee walked behind the fence or through the gate";
    EXPECT_GT(inFront, 30) << "no trainee walked in front of the fence";
}

using DrawKey = std::tuple<int, int>;

DrawKey KeyOf(const Engine::SpriteRenderer& renderer) {
    return {Engine::SortingLayers::IdOf(renderer.SortingLayer()), renderer.OrderInLayer()};
}
DrawKey KeyOf(const Engine::SortingGroup& group) { return {Engine::SortingLayers::IdOf(group.SortingLayer()), group.OrderInLayer()}; }

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every active sprite under the node whose name is given.
std::vector<const Engine::SpriteRenderer*> Sprites(Engine::Node& root, std::string_view name) {
    std::vector<const Engine::SpriteRenderer*> found;
    root.Visit([&](Engine::Node& node) {
        if (node.Name() != name || !node.ActiveInHierarchy()) return;
        if (const auto* renderer = node.GetComponent<Engine::SpriteRenderer>()) found.push_back(renderer);
    });
    return found;
}

// The road to an upper arena runs up behind the arena below it: where the two
// meet on screen, the lower arena's wall and roof cover the road, and the road
// lies under every character who walks on it.
TEST_F(SchoolFixture, ThePathsLieOnTheGroundUnderTheWallsAndRoofsOfTheArenasInFrontOfThem) {
    for (int index = 0; index < 4; ++index) school.Arenas->push_back(ArenaInfo::Create(index, static_cast<ArenaType>(index % 3 + 1)));
    EnterAndSettle();
    Frames(30 * 20);
    Engine::Node& scene = Mode().GameScene()->CachedNode();
    const auto roads = Sprites(scene, "EntranceRoad");
    ASSERT_EQ(roads.size(), 4u);
    int covered = 0;
    for (const Engine::SpriteRenderer* road : roads) {
        for (const char* standing : {"Wall", "Platform"})
            for (const Engine::SpriteRenderer* piece : Sprites(scene, standing)) {
                if (!Overlap(road->WorldBounds(), piece->WorldBounds())) continue;
                EXPECT_LT(KeyOf(*road), KeyOf(*piece)) << road->GetNode().Path() << " is drawn over " << piece->GetNode().Path();
                ++covered;
            }
        for (const int id : Mode().Trainees()) {
            const auto* trainee = dynamic_cast<const Trainee*>(GameEntry::Entity().GetEntity(id));
            if (trainee == nullptr || !trainee->CachedNode().ActiveInHierarchy()) continue;
            EXPECT_LT(KeyOf(*road), KeyOf(*trainee->CachedNode().GetComponent<Engine::SortingGroup>()));
        }
    }
    EXPECT_GE(covered, 2) << "no upper road met the arena below it";
}

// The clerks stand behind their counter and it hides them from the belt down
// (the trainees who register stand in front of it: the walking test above).
TEST_F(SchoolFixture, ClerksAreDrawnBehindTheCounterTheyStandAt) {
    school.Receptions = std::vector<ReceptionInfo>{ReceptionInfo::Create(0), ReceptionInfo::Create(1), ReceptionInfo::Create(2),
                                                   ReceptionInfo::Create(3), ReceptionInfo::Create(4)};
    school.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    school.Recruit = RecruitInfo{20};
    EnterAndSettle();
    Engine::Node& scene = Mode().GameScene()->CachedNode();
    int clerks = 0;
    for (const char* area : {"RegisteredArea0", "RegisteredArea1"}) {
        const Engine::Node* counterNode = scene.Find(std::string(area) + "/Counter");
        ASSERT_NE(counterNode, nullptr);
        const auto& counter = *counterNode->GetComponent<Engine::SpriteRenderer>();
        const Engine::Rect bounds = counter.WorldBounds();
        const auto* reception = scene.Find(area)->GetComponent<RegisteredArea>();
        ASSERT_NE(reception, nullptr);
        for (const auto& [desk, id] : reception->Trainers()) {
            const auto* clerk = dynamic_cast<const RegisteredTrainer*>(GameEntry::Entity().GetEntity(id));
            ASSERT_NE(clerk, nullptr);
            const Engine::Node& node = clerk->CachedNode();
            const float feet = node.Position().y;
            EXPECT_GT(feet, bounds.y) << "the clerk of desk " << desk << " stands in front of " << area;
            EXPECT_LT(feet + 0.46f, bounds.y + bounds.height) << "the counter of " << area << " does not reach the belt of clerk " << desk;
            EXPECT_LT(KeyOf(*node.GetComponent<Engine::SortingGroup>()), KeyOf(counter)) << "clerk " << desk << " is drawn over " << area;
            ++clerks;
        }
    }
    EXPECT_EQ(clerks, 5);

}

// The build sign of an empty plot stands among the trainees who walk past it to
// the arenas behind it: drawn over one behind its ground line, under one in front.
TEST_F(SchoolFixture, TheSignOfAnEmptyPlotStandsAmongTheTraineesByItsGroundLine) {
    school.Arenas->push_back(ArenaInfo::Create(2, ArenaType::Dart));
    school.Arenas->push_back(ArenaInfo::Create(3, ArenaType::Fireball));
    EnterAndSettle();
    const auto signs = Sprites(GameEntry::Entity().Root(), "BuildPoint");
    ASSERT_EQ(signs.size(), 2u);
    for (const Engine::SpriteRenderer* sign : signs) {
        const float base = sign->GetNode().Position().y;
        const DrawKey traineeLayer{Engine::SortingLayers::IdOf(DepthOrder::Layer), 0};
        const DrawKey behind{std::get<0>(traineeLayer), DepthOrder::At(base + 0.2f)};
        const DrawKey inFront{std::get<0>(traineeLayer), DepthOrder::At(base - 0.2f)};
        EXPECT_LT(behind, KeyOf(*sign)) << "a trainee behind the sign at " << base << " is drawn over it";
        EXPECT_GT(inFront, KeyOf(*sign)) << "a trainee in front of the sign at " << base << " is drawn under it";
    }
}

// With all three arts taught the plot left over is locked; its lock and label
// are read over whoever walks by.
TEST_F(SchoolFixture, TheLockedPlotsLabelIsDrawnOverTheTrainees) {
    for (int index = 1; index < 4; ++index) school.Arenas->push_back(ArenaInfo::Create(index, static_cast<ArenaType>(index)));
    EnterAndSettle();
    const auto locks = Sprites(GameEntry::Entity().Root(), "Locked");
    ASSERT_EQ(locks.size(), 1u);
    const DrawKey frontmostTrainee{Engine::SortingLayers::IdOf(DepthOrder::Layer), DepthOrder::At(-100)};
    EXPECT_GT(KeyOf(*locks.front()), frontmostTrainee);
    const Engine::Node* label = locks.front()->GetNode().Find("Reason");
    ASSERT_NE(label, nullptr);
    const auto* text = label->GetComponent<Engine::TextMesh>();
    EXPECT_GT(DrawKey(Engine::SortingLayers::IdOf(text->SortingLayer()), text->OrderInLayer()), frontmostTrainee);
}

}  // namespace
}  // namespace Korvath
