// A small physics scene for the tests: a world, a root node, helpers that add
// boxes, and a listener that records what it hears.
#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Engine::Testing {

// One callback as a test sees it. The names are kept as strings, so an entry stays readable after
// the other node is gone.
struct Heard {
    std::string kind;
    std::string otherName;
    std::string otherTag;
    Vector2 normal;
    Vector2 relativeVelocity;
};

class Recorder : public Component, public PhysicsListener {
public:
    // A trigger callback brings only the other collider, so an empty Collision2D fills the contact
    // part.
    void OnTriggerEnter2D(BoxCollider2D& other) override { Record("trigger-enter", other, {}); }
    void OnTriggerExit2D(BoxCollider2D& other) override { Record("trigger-exit", other, {}); }
    void OnCollisionEnter2D(const Collision2D& c) override { Record("collision-enter", *c.collider, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("collision-exit", *c.collider, c); }

    [[nodiscard]] int Count(const std::string& kind) const {
        int n = 0;
        for (const Heard& h : heard) n += h.kind == kind ? 1 : 0;
        return n;
    }

    std::vector<Heard> heard;
    std::function<void(const std::string& kind)> then;

private:
    void Record(const char* kind, const BoxCollider2D& other, const Collision2D& c) {
        heard.push_back({kind, other.GetNode().Name(), other.GetNode().Tag(), c.normal, c.relativeVelocity});
        // Runs last, when the entry is already stored and `other` is no longer needed, so the hook
        // may destroy nodes.
        if (then) then(kind);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    // A box node under the root; a body of the given type unless static-only.
    Node& Box(const std::string& name, Vector2 position, Vector2 size, std::optional<BodyType2D> body,
              bool trigger = false) {
        Node& node = root->CreateChild(name);
        node.SetPosition({position.x, position.y, 0});
        // Without a body type the node gets a collider alone, as the ground does.
        if (body) node.AddComponent<Rigidbody2D>(world, *body);
        node.AddComponent<BoxCollider2D>(world, size, Vector2{}, trigger);
        return node;
    }
    Node& Ground(float y = 0) {
        Node& ground = Box("Ground", {0, y}, {20, 1}, std::nullopt);
        ground.SetTag("Ground");
        return ground;
    }
    void Run(float seconds, float frame = 1.0f / 30) {
        // The slack absorbs rounding in the summed t: one second at 1/30 makes 30 calls, not a
        // 31st for a sum that ends just under 1.
        for (float t = 0; t < seconds - 1e-4f; t += frame) world.Step(frame);
    }
    static float Y(const Node& node) { return node.Position().y; }

    PhysicsWorld world;
    // Declared after the world so that the nodes, whose components refer to it, are destroyed
    // first.
    std::unique_ptr<Node> root = std::make_unique<Node>("Root");
};

}  // namespace Korvath::Engine::Testing
