/*
 * Tests the scene tree: path lookup, transforms composed from parent to child, reparenting,
 * activity passed down the hierarchy, component callbacks and handles that notice when their node
 * is gone. A parent owns its children through unique_ptr, so tests keep the root and use plain
 * references or pointers below it. World transforms, activity and the top of the tree are kept
 * between reads, so two tests read a value first, then change something above the node and read
 * again, which would expose a stale result.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Korvath::Engine;

namespace {

// The counters live in the component and die with its node, so destruction is reported through a
// pointer to an int outside the tree. The pointer may stay null, and then nothing is written.
struct CountingComponent : Component {
    int enables = 0, disables = 0, destroys = 0;
    int* destroyedFlag = nullptr;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { if (destroyedFlag) *destroyedFlag = 1; }
};

// Builds Root/Arena with Slot0 and Slot1 under it and Point under Slot1. The caller owns only the
// root; the rest lives as long as it does.
std::unique_ptr<Node> MakeTree() {
    auto root = std::make_unique<Node>("Root");
    Node& arena = root->CreateChild("Arena");
    arena.CreateChild("Slot0");
    arena.CreateChild("Slot1").CreateChild("Point");
    return root;
}

}  // namespace

TEST(NodePath, FindsByRelativePath) {
    auto root = MakeTree();
    ASSERT_NE(root->Find("Arena/Slot1/Point"), nullptr);
    // Find takes a path relative to the node, without its own name, while Path starts with the
    // name of the top node.
    EXPECT_EQ(root->Find("Arena/Slot1/Point")->Path(), "Root/Arena/Slot1/Point");
    EXPECT_EQ(root->Find(""), root.get());
    EXPECT_EQ(root->Find("Arena/Missing"), nullptr);
    EXPECT_EQ(root->Find("Slot0"), nullptr) << "Find is not a deep search";
    EXPECT_EQ(root->FindDeep("Slot0")->Name(), "Slot0");
}

TEST(NodeTransform, ComposesTranslationRotationAndScale) {
    Node root("Root");
    root.SetLocalPosition({10, 0});
    root.SetLocalEulerZ(90);
    root.SetLocalScale({2, 2, 1});
    Node& child = root.CreateChild("Child");
    child.SetLocalPosition({1, 0});
    const Vector3 p = child.Position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2) and moves to (10, 2).
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child.EulerZ(), 90, 1e-4);

    // Takes a world position, so the parent's transform has to be undone to get the local one:
    // (12, 0) less (10, 0) is (2, 0), turned back (0, -2), halved (0, -1).
    child.SetPosition({12, 0});
    EXPECT_NEAR(child.Position().x, 12, 1e-5);
    EXPECT_NEAR(child.Position().y, 0, 1e-5);
    const Vector2 local = child.WorldToLocal({12, 0});
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
}

// World transforms are kept between reads: after any move of the node or of one
// above it, or a move to another parent, a read gives exactly what composing the
// local transforms down the chain gives.
TEST(NodeTransform, AKeptWorldTransformFollowsEveryMoveAboveIt) {
    struct Move {
        const char* name;
        std::function<void(Node& root, Node& mid, Node& leaf, Node& other)> apply;
    };
    const std::vector<Move> moves = {
        {"root moves", [](Node& root, Node&, Node&, Node&) { root.SetLocalPosition({3, -2, 1}); }},
        {"root turns", [](Node& root, Node&, Node&, Node&) { root.SetLocalEulerZ(30); }},
        {"root turns by quaternion", [](Node& root, Node&, Node&, Node&) { root.SetLocalRotation(Quaternion::FromEulerZ(-75)); }},
        {"mid scales", [](Node&, Node& mid, Node&, Node&) { mid.SetLocalScale({-2, 0.5f, 1}); }},
        {"mid placed in the world", [](Node&, Node& mid, Node&, Node&) { mid.SetPosition({7, 7, 2}); }},
        {"mid turned in the world", [](Node&, Node& mid, Node&, Node&) { mid.SetEulerZ(120); }},
        {"leaf moves", [](Node&, Node&, Node& leaf, Node&) { leaf.SetLocalPosition({0.25f, 4, -1}); }},
        {"mid under another parent", [](Node&, Node& mid, Node&, Node& other) { mid.SetParent(&other); }},
        {"mid under another parent, kept in place", [](Node&, Node& mid, Node&, Node& other) { mid.SetParent(&other, true); }},
        {"the other parent moves after", [](Node&, Node& mid, Node&, Node& other) {
             // Reading the leaf between the two moves keeps a transform made through the new
             // parent, so other's later move has to drop it as well; invalidating only at the
             // change of parent would not be enough.
             mid.SetParent(&other);
             (void)mid.Children().front()->Position();
             other.SetLocalPosition({-9, 1, 0});
         }},
    };
    // The reference result: gathers the chain from the leaf up, then multiplies from the top down.
    // Depth is summed separately, as the 2D matrix doesn't hold it, and so isn't affected by
    // scale.
    const auto composed = [](const Node& leaf) {
        std::vector<const Node*> chain;
        for (const Node* n = &leaf; n != nullptr; n = n->Parent()) chain.push_back(n);
        Affine2D world = chain.back()->LocalMatrix();
        float z = chain.back()->LocalPosition().z;
        for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
            world = world * (*it)->LocalMatrix();
            z += (*it)->LocalPosition().z;
        }
        return std::pair{world, z};
    };
    // Every move gets a fresh tree, so no case depends on the one before it.
    for (const Move& move : moves) {
        Node root("Root");
        Node other("Other");
        other.SetLocalEulerZ(45);
        other.SetLocalScale({3, 3, 1});
        Node& mid = root.CreateChild("Mid");
        mid.SetLocalPosition({1, 2, 0.5f});
        mid.SetLocalEulerZ(10);
        Node& leaf = mid.CreateChild("Leaf");
        leaf.SetLocalPosition({2, 0, 0.25f});
        (void)leaf.WorldMatrix();  // read once, so that it is kept
        (void)leaf.WorldToLocal({5, -3});  // its inverse too
        (void)other.WorldMatrix();
        // Must come after the reads above; without them nothing would be kept and a missed
        // invalidation would go unseen.
        move.apply(root, mid, leaf, other);
        const auto [world, z] = composed(leaf);
        const Affine2D kept = leaf.WorldMatrix();
        // Compared exactly, not within a tolerance: the node has to multiply in the same order as
        // composed, since another grouping could round differently.
        EXPECT_EQ(kept.a, world.a) << move.name;
        EXPECT_EQ(kept.b, world.b) << move.name;
        EXPECT_EQ(kept.c, world.c) << move.name;
        EXPECT_EQ(kept.d, world.d) << move.name;
        EXPECT_EQ(kept.tx, world.tx) << move.name;
        EXPECT_EQ(kept.ty, world.ty) << move.name;
        EXPECT_EQ(leaf.WorldZ(), z) << move.name;
        // The kept inverse is a separate value that can go stale on its own, so the same point is
        // sent back through a newly computed inverse.
        const Vector2 back = world.Inverse().Apply({5, -3});
        EXPECT_EQ(leaf.WorldToLocal({5, -3}).x, back.x) << move.name;
        EXPECT_EQ(leaf.WorldToLocal({5, -3}).y, back.y) << move.name;
        const auto [parentWorld, parentZ] = composed(mid);
        // Position is checked against the parent's world matrix applied to the leaf's local
        // position, with the depths simply added.
        const Vector2 p = parentWorld.Apply(leaf.LocalPosition().XY());
        EXPECT_EQ(leaf.Position().x, p.x) << move.name;
        EXPECT_EQ(leaf.Position().y, p.y) << move.name;
        EXPECT_EQ(leaf.Position().z, parentZ + leaf.LocalPosition().z) << move.name;
    }
}

TEST(NodeTransform, MirrorByNegativeScaleCarriesToLossyScale) {
    Node root("Root");
    root.SetLocalScale({-1, 1, 1});
    Node& child = root.CreateChild("Child");
    child.SetLocalScale({0.5f, 0.5f, 1});
    // The signs multiply down the chain: -1 * 0.5 gives -0.5, and the child's local x of 1 lands
    // at -1.
    EXPECT_FLOAT_EQ(child.LossyScale().x, -0.5f);
    child.SetLocalPosition({1, 0});
    EXPECT_FLOAT_EQ(child.Position().x, -1.0f);
}

TEST(NodeHierarchy, ReparentKeepsWorldTransformWhenAsked) {
    auto root = MakeTree();
    Node* arena = root->Find("Arena");
    arena->SetLocalPosition({5, 5});
    Node* slot = root->Find("Arena/Slot0");
    slot->SetLocalPosition({1, 1});
    // With true the local position is rewritten to hold the node in place: (5, 5) + (1, 1) = (6,
    // 6) under a root at the origin. The raw pointer stays good because only ownership moves.
    slot->SetParent(root.get(), true);
    EXPECT_EQ(slot->Parent(), root.get());
    EXPECT_NEAR(slot->Position().x, 6, 1e-5);
    EXPECT_NEAR(slot->Position().y, 6, 1e-5);
}

TEST(NodeActivity, ComponentsHearHierarchyChangesOnce) {
    auto root = MakeTree();
    auto& c = root->Find("Arena/Slot1/Point")->AddComponent<CountingComponent>();
    EXPECT_EQ(c.enables, 1);
    root->Find("Arena")->SetActive(false);
    EXPECT_EQ(c.disables, 1);
    // Must not disable the component again; a second call here would make the last check read 3
    // instead of 2.
    root->Find("Arena/Slot1")->SetActive(false);  // already inactive in the hierarchy
    root->Find("Arena")->SetActive(true);
    EXPECT_EQ(c.enables, 1) << "Slot1 itself is still inactive";
    root->Find("Arena/Slot1")->SetActive(true);
    EXPECT_EQ(c.enables, 2);
    c.SetEnabled(false);
    EXPECT_EQ(c.disables, 2);
}

// Activity and the top of the tree are kept between reads too: each step below
// switches or moves a node above the leaf after the leaf was read.
TEST(NodeActivity, AKeptActivityAndTopFollowEverySwitchAndMoveAboveIt) {
    Node root("Root");
    Node other("Other");
    Node& mid = root.CreateChild("Mid");
    Node& leaf = mid.CreateChild("Leaf");
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool active;
        const Node* top;
    };
    // The steps share one tree and build on each other, so their order matters. Between "leaf
    // taken out" and "leaf back" no unique_ptr owns the leaf, so these two must stay together and
    // in this order.
    const std::vector<Step> steps = {
        {"as made", [] {}, true, &root},
        {"root off", [&] { root.SetActive(false); }, false, &root},
        {"mid off too", [&] { mid.SetActive(false); }, false, &root},
        {"root on, mid still off", [&] { root.SetActive(true); }, false, &root},
        {"mid on", [&] { mid.SetActive(true); }, true, &root},
        {"other off", [&] { other.SetActive(false); }, true, &root},
        {"mid under the switched-off other", [&] { mid.SetParent(&other); }, false, &other},
        {"other on", [&] { other.SetActive(true); }, true, &other},
        {"mid back under root", [&] { mid.SetParent(&root); }, true, &root},
        {"leaf taken out", [&] { (void)leaf.Detach().release(); }, true, &leaf},
        {"leaf back", [&] { mid.AddChild(std::unique_ptr<Node>(&leaf)); }, true, &root},
    };
    for (const Step& step : steps) {
        (void)leaf.ActiveInHierarchy();
        step.apply();
        EXPECT_EQ(leaf.ActiveInHierarchy(), step.active) << step.name;
        EXPECT_EQ(&leaf.HierarchyRoot(), step.top) << step.name;
        // Mid has a parent in every step, even while the leaf is detached, so the dereference
        // holds.
        EXPECT_EQ(mid.ActiveInHierarchy(), mid.ActiveSelf() && mid.Parent()->ActiveInHierarchy()) << step.name;
    }
}

TEST(NodeHandle, ExpiresWithItsNode) {
    auto root = MakeTree();
    NodeHandle h = root->Find("Arena/Slot0")->Handle();
    int destroyed = 0;
    h->AddComponent<CountingComponent>().destroyedFlag = &destroyed;
    ASSERT_TRUE(h);
    // Destroys the whole tree from the top; the handle to a grandchild must turn false and the
    // component must hear OnDestroy.
    root.reset();
    EXPECT_FALSE(h);
    EXPECT_EQ(destroyed, 1);
}

TEST(NodeComponents, LookUpByTypeAcrossTheTree) {
    auto root = MakeTree();
    root->Find("Arena/Slot0")->AddComponent<CountingComponent>();
    root->Find("Arena/Slot1")->AddComponent<CountingComponent>();
    std::vector<CountingComponent*> all;
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 2u);
    root->Find("Arena/Slot1")->SetActive(false);
    // Emptied between calls so that each count comes from the latest search alone.
    all.clear();
    root->GetComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
    all.clear();
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
    // Point has no such component, so the search climbs to Slot1 and finds it there even though
    // Slot1 is switched off.
    EXPECT_NE(root->Find("Arena/Slot1/Point")->GetComponentInParent<CountingComponent>(), nullptr);
}
