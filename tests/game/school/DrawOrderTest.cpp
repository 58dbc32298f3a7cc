// Trainees walking in from the street pass the fence and through the gate: each
// frame, one that stands behind a prop's ground line is drawn under it, and one
// in front of it is drawn over it.
#include "SchoolFixture.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/agents/Trainee.h"
#include "game/school/GameScene.h"

#include <gtest/gtest.h>

#include <tuple>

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

}  // namespace
}  // namespace Korvath
