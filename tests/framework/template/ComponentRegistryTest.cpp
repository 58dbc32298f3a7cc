/*
 * Checks that a reader added with Extend runs after the one the registry already has for that
 * type, so it finds the component on the node.
 */
#include "framework/template/ComponentRegistry.h"

#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace Korvath::Framework {
namespace {

TEST(ComponentRegistry, ALayerAboveExtendsAReaderAndNamingATypeTwiceIsAnError) {
    ComponentRegistry registry;
    std::vector<std::string> order;
    registry.Extend("SpriteRenderer", [&](Engine::Node& node, const nlohmann::json&, TemplateContext&) {
        order.emplace_back(node.GetComponent<Engine::SpriteRenderer>() != nullptr ? "after the renderer" : "before it");
    });
    Engine::Node node("Sprite");
    TemplateContext context("Test.json");
    (*registry.Find("SpriteRenderer"))(node, nlohmann::json::object(), context);
    EXPECT_EQ(order, std::vector<std::string>{"after the renderer"});

    // Registering a taken name ends the process, so the death test runs it in a child process and
    // leaves this one going.
    EXPECT_DEATH(registry.Register("SpriteRenderer", [](Engine::Node&, const nlohmann::json&, TemplateContext&) {}),
                 "registered twice");
}

}  // namespace
}  // namespace Korvath::Framework
