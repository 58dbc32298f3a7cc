/*
 * Checks that JSON text becomes a tree of nodes with components, and that bad templates are
 * reported with their file name and the JSON path of the fault. Readers in the registry turn a
 * component's fields into a component; references to other nodes are given as paths and handed
 * over through callbacks. The result carries error text as well as the tree, so Ok is checked
 * before the larger tree is examined.
 */
#include "framework/template/TemplateInstantiator.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

using nlohmann::json;

// An authored component with a node reference and a list of them, as the
// game's scene configs have.
class Slots final : public Engine::Component {
public:
    void Read(const json& fields, TemplateContext& context) {
        count = fields.value("count", 0);
        // The callbacks capture this, so the component must stay at its address until they have
        // run.
        context.ResolveNode(fields, "door", [this](Engine::Node& n) { door = &n; });
        // Called once for each path, and the list keeps the order of the JSON.
        context.ResolveNodes(fields, "slots", [this](Engine::Node& n) { slots.push_back(&n); });
    }
    int count = 0;
    Engine::Node* door = nullptr;
    std::vector<Engine::Node*> slots;
};

class TemplateInstantiatorTest : public ::testing::Test {
protected:
    TemplateInstantiatorTest() {
        registry.Register<Slots>("Slots");
        // Readers that reject a value by throwing, as the engine's UI components do.
        registry.Register("Strict", [](Engine::Node&, const json&, TemplateContext&) { throw std::invalid_argument("Strict.size: expected [w, h]"); });
    }
    // The file name is just a label for errors here; the text comes straight from the caller.
    TemplateResult Make(const std::string& text) { return TemplateInstantiator(registry).Instantiate(text, "Assets/Game/Entities/Arena.json"); }
    ComponentRegistry registry;
};

TEST_F(TemplateInstantiatorTest, BuildsTheTreeWithTransformsComponentsAndResolvedReferences) {
    const auto result = Make(R"({
        "name": "Arena", "layer": 3, "tag": "Room",
        "components": [{"type": "Slots", "count": 2, "door": "Door", "slots": ["Seats/A", "Seats/B"]}],
        "children": [
            {"name": "Door", "position": [1, 2, 0.5], "rotation": 90, "scale": [-1, 1, 1]},
            {"name": "Seats", "active": false, "children": [{"name": "A"}, {"name": "B", "rotation": [0, 0, 0, 1]}]},
            {"name": "Sign", "components": [{"type": "SpriteRenderer", "sortingLayer": "Roles", "order": 4,
                                              "color": [1, 0.5, 0.5, 1], "drawMode": "Sliced", "size": [2, 1]}]}
        ]})");
    // An assertion, not an expectation, because the root is dereferenced next.
    ASSERT_TRUE(result.Ok()) << result.ErrorText();
    const Engine::Node& root = *result.root;
    EXPECT_EQ(root.Name(), "Arena");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_EQ(root.Tag(), "Room");
    const Engine::Node* door = root.Find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->LocalPosition().y, 2);
    EXPECT_FLOAT_EQ(door->LocalPosition().z, 0.5f);
    // A single number for rotation is degrees about z. The angle is compared with a tolerance
    // since converting it may round.
    EXPECT_NEAR(door->LocalEulerZ(), 90, 1e-3);
    EXPECT_FLOAT_EQ(door->LocalScale().x, -1);
    EXPECT_FALSE(root.Find("Seats")->ActiveSelf());

    const Slots* slots = root.GetComponent<Slots>();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->count, 2);
    EXPECT_EQ(slots->door, door);
    ASSERT_EQ(slots->slots.size(), 2u);
    // Paths start below the root, so Seats/B does not name Arena. Seats is inactive, yet its
    // children can still be referenced.
    EXPECT_EQ(slots->slots[1], root.Find("Seats/B"));

    const auto* sprite = root.Find("Sign")->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SortingLayer(), "Roles");
    EXPECT_EQ(sprite->OrderInLayer(), 4);
    EXPECT_EQ(sprite->DrawMode(), Engine::SpriteDrawMode::Sliced);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f);
}

TEST_F(TemplateInstantiatorTest, EachInstanceIsAFreshTree) {
    const json doc = json::parse(R"({"name": "Root", "children": [{"name": "A"}]})");
    const TemplateInstantiator instantiator(registry);
    auto first = instantiator.Instantiate(doc, "f");
    auto second = instantiator.Instantiate(doc, "f");
    // Both trees come from one parsed document. Renaming a node in the first must not show in the
    // second, so nodes are not shared.
    first.root->Find("A")->SetName("Changed");
    EXPECT_NE(second.root->Find("A"), nullptr);
}

// Indexes in the paths count from 0: in slots the faulty 3 is the second item, hence /slots/1.
// Each template has a single fault, and a missing name is reported at /name although that key is
// absent.
TEST_F(TemplateInstantiatorTest, ErrorsNameTheFileAndTheJsonPath) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"name": "R", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "Assets/Game/Entities/Arena.json: /children/0/components/0/type: unknown component type 'Nope'"},
        {R"({"name": "R", "components": [{"type": "Slots", "door": "Missing/Door"}]})",
         "Assets/Game/Entities/Arena.json: /components/0/door: no node 'Missing/Door' in the template"},
        {R"({"name": "R", "components": [{"type": "Slots", "slots": ["A", 3]}], "children": [{"name": "A"}]})",
         "Assets/Game/Entities/Arena.json: /components/0/slots/1: a node reference must be a path string"},
        {R"({"name": "R", "children": [{"name": "A", "position": [1, 2]}]})",
         "Assets/Game/Entities/Arena.json: /children/0/position: expected [x, y, z]"},
        {R"({"children": []})", "Assets/Game/Entities/Arena.json: /name: a node needs a name"},
        {R"({"name": "R", "components": [{"type": "SpriteRenderer", "order": "high"}]})",
         "Assets/Game/Entities/Arena.json: /components/0/order: expected an integer"},
        {R"({"name": "R", "components": [{"type": "SpriteRenderer", "color": [1, "x", 1, 1]}]})",
         "Assets/Game/Entities/Arena.json: /components/0:"},
        {R"({"name": )", "Assets/Game/Entities/Arena.json: not valid JSON"},
        {R"({"name": "R", "children": [{"name": "A", "components": [{"type": "Strict"}]}]})",
         "Assets/Game/Entities/Arena.json: /children/0/components/0: Strict.size: expected [w, h]"},
    };
    for (const auto& c : cases) {
        const auto result = Make(c.text);
        EXPECT_FALSE(result.Ok()) << c.text;
        // A search, not an equality, since an expected text may give just the start; the color
        // case stops after the component's path.
        EXPECT_NE(result.ErrorText().find(c.expected), std::string::npos) << result.ErrorText();
    }
}

}  // namespace
}  // namespace Korvath::Framework
