/*
 * Builds small node trees, renders them into a recording backend and inspects the batches that
 * come out. Scene wires a world root and a screen root to one render system, and its sprites carry
 * a texture id by which a test recognises them. The tests follow an item through collecting,
 * sorting, merging into batches, lighting and projection. The backend clears its batches when a
 * frame begins, so a test that renders twice sees the second frame only.
 */
#include "RecordingBackend.h"

#include "engine/camera/Camera.h"
#include "engine/render/GlobalLight.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Korvath::Engine {
namespace {

using Testing::RecordingBackend;

struct Scene {
    RecordingBackend backend;
    // Built from backend, which must therefore be declared above it.
    RenderSystem system{backend};
    Node world{"World"}, screen{"Screen"};
    Scene() {
        system.AddWorldRoot(world);
        system.AddScreenRoot(screen);
    }
    // A 1 × 1 unit sprite; the texture id tells the items apart in the batches.
    SpriteRenderer& Add(Node& parent, TextureId texture, std::string layer, int order, float z = 0) {
        Node& n = parent.CreateChild("Sprite");
        n.SetLocalPosition({0, 0, z});
        auto& r = n.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite{.texture = texture, .textureWidth = 100, .textureHeight = 100, .rect = {0, 0, 100, 100}});
        r.SetSortingLayer(std::move(layer));
        r.SetOrderInLayer(order);
        return r;
    }
    std::vector<TextureId> DrawnTextures() {
        system.Render();
        std::vector<TextureId> out;
        // Gives one id per batch, not per item: neighbours that share a texture and clip would
        // appear once. The sorting tests give each sprite its own id for that reason.
        for (const auto& b : backend.batches) out.push_back(b.texture);
        return out;
    }
};

TEST(RenderSystem, SortsBySpaceLayerOrderDepthThenSubmission) {
    Scene s;
    s.Add(s.screen, 1, "Background", -100);  // screen items always over world items
    s.Add(s.world, 2, "UI", 0);
    s.Add(s.world, 3, "Default", 5);
    s.Add(s.world, 4, "Default", 5, 2.0f);   // farther: before the one at z 0
    s.Add(s.world, 5, "Background", 50);
    s.Add(s.world, 6, "Roles", -3);
    s.Add(s.world, 7, "Default", 5);          // same key as 3: submission order
    s.Add(s.world, 8, "NoSuchLayer", 4);      // unknown names sort as "Default"
    // Background comes first (5), then Default by order: 8 at order 4, then the three at order 5,
    // where 4 is farther away and 3 was submitted before 7. Roles (6) and UI (2) follow. Texture 1
    // is last despite order -100, being on the screen.
    EXPECT_EQ(s.DrawnTextures(), (std::vector<TextureId>{5, 8, 4, 3, 7, 6, 2, 1}));
}

TEST(RenderSystem, SortingGroupKeepsMembersTogether) {
    Scene s;
    Node& a = s.world.CreateChild("A");
    a.AddComponent<SortingGroup>().SetOrderInLayer(0);
    Node& b = s.world.CreateChild("B");
    b.AddComponent<SortingGroup>().SetOrderInLayer(1);
    s.Add(b, 10, "Default", -50);  // B's parts come after all of A, whatever their own order
    s.Add(a, 20, "Default", 30);
    s.Add(a, 21, "Default", -30);
    s.Add(b, 11, "Default", -60);
    s.Add(s.world, 30, "Default", 0);  // A's key, but it cannot split A's members
    // Group A has order 0, so its members come first, sorted among themselves: 21 at -30, then 20
    // at 30. Sprite 30 ties with the group's key but was added to the world after it. Group B,
    // order 1, ends with 11 at -60 and 10 at -50.
    EXPECT_EQ(s.DrawnTextures(), (std::vector<TextureId>{21, 20, 30, 11, 10}));
}

TEST(RenderSystem, BatchesConsecutiveItemsOfOneTextureAndClip) {
    struct Case {
        const char* name;
        std::vector<std::pair<TextureId, int>> textureAndOrder;
        std::size_t batches;
    };
    // Items are sorted before they are merged. In the third case the orders 0, 1, 0, 1 become 0,
    // 0, 1, 1, which puts both items of texture 1 side by side and leaves two batches instead of
    // four.
    const std::vector<Case> cases = {
        {"one texture", {{1, 0}, {1, 1}, {1, 2}}, 1},
        {"interleaved by order", {{1, 0}, {2, 1}, {1, 2}, {2, 3}}, 4},
        {"sorting brings textures together", {{1, 0}, {2, 1}, {1, 0}, {2, 1}}, 2},
    };
    for (const Case& c : cases) {
        Scene s;
        for (const auto& [texture, order] : c.textureAndOrder) s.Add(s.world, texture, "Default", order);
        s.system.Render();
        EXPECT_EQ(s.backend.batches.size(), c.batches) << c.name;
        EXPECT_EQ(s.system.Stats().items, c.textureAndOrder.size()) << c.name;
        std::size_t indices = 0;
        for (const auto& b : s.backend.batches) indices += b.indices.size();
        // Each sprite is one quad of two triangles, so six indices; merging must neither lose nor
        // repeat any.
        EXPECT_EQ(indices, 6 * c.textureAndOrder.size()) << c.name;
    }
}

// Quads of one texture whose clip rectangles are given (scroll views clip).
class ClippedQuads : public Drawable {
public:
    explicit ClippedQuads(std::vector<Rect> clips) : m_Clips(std::move(clips)) {}
    void CollectDraw(DrawList& list) const override {
        // The texture is the same for each quad, so only the clip can split the batch.
        for (const Rect& clip : m_Clips) list.AddQuad({}, 1, {}, false, clip);
    }

private:
    std::vector<Rect> m_Clips;
};

TEST(RenderSystem, ADifferentClipStartsANewBatch) {
    Scene s;
    const Rect a{0, 0, 100, 100}, b{0, 100, 100, 100};
    s.screen.AddComponent<ClippedQuads>(std::vector<Rect>{a, a, b, {}, {}});
    s.system.Render();
    // The clips a, a, b, empty, empty make three runs. The first holds two quads, hence 12
    // indices.
    ASSERT_EQ(s.backend.batches.size(), 3u);
    EXPECT_EQ(s.backend.batches[0].clip, a);
    EXPECT_EQ(s.backend.batches[0].indices.size(), 12u);
    EXPECT_EQ(s.backend.batches[1].clip, b);
    EXPECT_EQ(s.backend.batches[2].clip.width, 0);
}

TEST(RenderSystem, BatchIndicesPointAtTheirOwnItemsVertices) {
    Scene s;
    s.Add(s.world, 1, "Default", 0).GetNode().SetLocalPosition({-1, 0, 0});
    s.Add(s.world, 1, "Default", 1).GetNode().SetLocalPosition({1, 0, 0});
    s.system.Render();
    ASSERT_EQ(s.backend.batches.size(), 1u);
    const auto& b = s.backend.batches[0];
    // Two quads of four vertices share one batch, so the second quad's indices have to be shifted
    // by 4. Unshifted, they would draw the first quad twice.
    ASSERT_EQ(b.vertices.size(), 8u);
    // The second quad's triangles use vertices 4..7, which lie right of the origin.
    for (std::size_t i = 6; i < 12; ++i) {
        ASSERT_GE(b.indices[i], 4);
        // The second sprite spans 0.5 to 1.5 units, wholly right of the view centre; the first,
        // from -1.5 to -0.5, is wholly left of it.
        EXPECT_GT(b.vertices[static_cast<std::size_t>(b.indices[i])].x, DesignWidth / 2.0f);
    }
}

TEST(RenderSystem, InactiveNodesAndDisabledRenderersAreSkipped) {
    Scene s;
    // An item can drop out in two ways: its whole node is inactive, or just the renderer is
    // disabled on an active node.
    s.Add(s.world, 1, "Default", 0).GetNode().SetActive(false);
    s.Add(s.world, 2, "Default", 0).SetEnabled(false);
    s.Add(s.world, 3, "Default", 0);
    EXPECT_EQ(s.DrawnTextures(), (std::vector<TextureId>{3}));
}

TEST(RenderSystem, GlobalLightDimsWorldItemsOnly) {
    Scene s;
    s.Add(s.world, 1, "Default", 0).SetColor({1, 0.5f, 1, 0.5f});
    s.Add(s.screen, 2, "Default", 0);
    auto& light = s.world.CreateChild("Light").AddComponent<GlobalLight>();
    light.SetIntensity(0.5f);
    light.SetColor({1, 1, 0, 1});
    s.system.Render();
    ASSERT_EQ(s.backend.batches.size(), 2u);
    const BatchVertex& lit = s.backend.batches[0].vertices[0];
    // Sprite colour times light colour times intensity: red 1 × 1 × 0.5 gives 128, green 0.5 × 1 ×
    // 0.5 gives 64, blue 1 × 0 × 0.5 gives 0. Alpha keeps the sprite's own 0.5, which is 128.
    EXPECT_EQ(std::vector<int>({lit.r, lit.g, lit.b, lit.a}), std::vector<int>({128, 64, 0, 128}));
    const BatchVertex& screen = s.backend.batches[1].vertices[0];
    EXPECT_EQ(std::vector<int>({screen.r, screen.g, screen.b, screen.a}), std::vector<int>({255, 255, 255, 255}));

    light.SetEnabled(false);
    s.system.Render();
    // With the light disabled, green is back at the sprite's own 0.5, not at the dimmed 64.
    EXPECT_EQ(s.backend.batches[0].vertices[0].g, 128);
}

TEST(RenderSystem, AnUnlitWorldSpriteKeepsItsColoursUnderADimLight) {
    Scene s;
    s.Add(s.world, 1, "Default", 0).SetLit(false);
    s.world.CreateChild("Light").AddComponent<GlobalLight>().SetIntensity(0.23f);
    s.system.Render();
    ASSERT_EQ(s.backend.batches.size(), 1u);
    const BatchVertex& v = s.backend.batches[0].vertices[0];
    EXPECT_EQ(std::vector<int>({v.r, v.g, v.b, v.a}), std::vector<int>({255, 255, 255, 255}));
}

TEST(RenderSystem, WorldGoesThroughTheCameraScreenStaysInDesignPixels) {
    Scene s;
    Node& cameraNode = s.world.CreateChild("Camera");
    cameraNode.AddComponent<Camera>().SetOrthographicSize(4.8f);  // 200 design pixels per unit
    cameraNode.SetLocalPosition({1, 0, 0});
    s.system.SetCamera(&cameraNode);
    s.Add(s.world, 1, "Default", 0);
    s.Add(s.screen, 2, "Default", 0);
    s.system.Render();
    ASSERT_EQ(s.backend.batches.size(), 2u);
    // The world sprite's bottom-left corner (-0.5, -0.5) is 1.5 units left of the view centre.
    EXPECT_FLOAT_EQ(s.backend.batches[0].vertices[0].x, 540 - 1.5f * 200);
    // The camera stands at x 1, so the corner at -0.5 is 1.5 units left: 540 - 300 = 240.
    // Vertically it is half a unit below the centre: 960 - 100 = 860.
    EXPECT_FLOAT_EQ(s.backend.batches[0].vertices[0].y, 960 - 0.5f * 200);
    // The screen sprite's corner comes out as the plain -0.5, with neither the camera's offset nor
    // its scale.
    EXPECT_FLOAT_EQ(s.backend.batches[1].vertices[0].x, -0.5f);
}

}  // namespace
}  // namespace Korvath::Engine
