/*
 * Checks the geometry a sprite renderer produces, without a render system or backend. Most tests
 * set up a renderer on a node, let it collect into a draw list and examine the vertices; one asks
 * for the world bounds instead. Positions and texture coordinates are gathered into sorted sets,
 * so the grid lines of a sliced or tiled sprite can be compared regardless of vertex order.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Korvath::Engine {
namespace {

// 64 × 64 region at (64, 0) of a 128 × 64 texture, 16 px borders, 100 px per unit.
Sprite Panel() {
    return {.texture = 7, .textureWidth = 128, .textureHeight = 64, .rect = {64, 0, 64, 64},
            .borderLeft = 16, .borderBottom = 16, .borderRight = 16, .borderTop = 16};
}

void ExpectCuts(const std::set<float>& actual, std::vector<float> expected, const char* what) {
    // The size check must come first, as the loop below advances through actual without looking
    // for its end. The set merges only bit-equal floats, so vertices on one grid line must agree
    // exactly.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    auto it = actual.begin();
    for (const float e : expected) EXPECT_NEAR(*it++, e, 1e-5f) << what;
}

std::set<float> Xs(const DrawItem& item) {
    std::set<float> xs;
    for (const Vertex& v : item.vertices) xs.insert(v.position.x);
    return xs;
}

TEST(SpriteRenderer, SlicedKeepsCornersAtBorderSizeAndStretchesTheMiddle) {
    Node node;
    auto& r = node.AddComponent<SpriteRenderer>();
    r.SetSprite(Panel());
    r.SetDrawMode(SpriteDrawMode::Sliced);
    r.SetSize({4, 2});
    DrawList list;
    r.CollectDraw(list);
    ASSERT_EQ(list.Items().size(), 1u);
    const DrawItem& item = list.Items()[0];
    EXPECT_EQ(item.vertices.size(), 16u);
    EXPECT_EQ(item.indices.size(), 54u);
    // A border of 16 px at 100 px per unit is 0.16 units, so the cuts lie at -2 + 0.16 = -1.84 and
    // 2 - 0.16 = 1.84. Four cuts each way give 16 vertices and nine quads of six indices.
    ExpectCuts(Xs(item), {-2.0f, -1.84f, 1.84f, 2.0f}, "x");
    std::set<float> ys, us, vs;
    for (const Vertex& v : item.vertices) {
        ys.insert(v.position.y);
        us.insert(v.uv.x);
        vs.insert(v.uv.y);
    }
    ExpectCuts(ys, {-1.0f, -0.84f, 0.84f, 1.0f}, "y");
    // The region starts at 64 / 128 = 0.5, and a border is 16 / 128 = 0.125 across. In height it
    // is 16 / 64 = 0.25.
    ExpectCuts(us, {0.5f, 0.625f, 0.875f, 1.0f}, "u");
    ExpectCuts(vs, {0.0f, 0.25f, 0.75f, 1.0f}, "v");
    // The bottom-left vertex samples the texture's bottom-left of the region.
    EXPECT_EQ(item.vertices[0].uv, (Vector2{0.5f, 1.0f}));
}

TEST(SpriteRenderer, WorldBoundsFollowThePivotTheScaleAndTheDrawMode) {
    Node parent;
    Node& node = parent.CreateChild("Dart");
    parent.SetLocalPosition({10, 20, 0});
    node.SetLocalScale({-2, 1.5f, 1});  // a mirror flips the picture, not its box
    auto& r = node.AddComponent<SpriteRenderer>();
    EXPECT_EQ(r.WorldBounds(), (Rect{10, 20, 0, 0})) << "no sprite yet: the node's point";
    Sprite sprite = Panel();
    sprite.pivot = {0.25f, 0};
    r.SetSprite(sprite);
    // The 0.64 unit sprite is scaled by 2 and 1.5 to 1.28 × 0.96; the sign of the scale is
    // dropped.
    EXPECT_EQ(r.WorldBounds(), (Rect{10 - 0.25f * 1.28f, 20, 1.28f, 0.96f}));
    r.SetDrawMode(SpriteDrawMode::Sliced);
    r.SetSize({4, 2});
    // Sliced mode takes the set size in place of the sprite's own: 4 × 2 wide and 2 × 1.5 high, so
    // the box runs from 8 to 16 and from 20 to 23.
    EXPECT_EQ(r.WorldBounds(), (Rect{10 - 0.25f * 8, 20, 8, 3}));
    EXPECT_TRUE(r.WorldBounds().Overlaps({15.9f, 22.9f, 5, 5})) << "corner to corner";
    EXPECT_FALSE(r.WorldBounds().Overlaps({16.1f, 20, 5, 5}));
}

TEST(SpriteRenderer, SlicedSmallerThanItsBordersShrinksThemInProportion) {
    Node node;
    auto& r = node.AddComponent<SpriteRenderer>();
    r.SetSprite(Panel());
    r.SetDrawMode(SpriteDrawMode::Sliced);
    r.SetSize({0.16f, 2});  // borders would need 0.32
    DrawList list;
    r.CollectDraw(list);
    const std::set<float> xs = Xs(list.Items()[0]);
    EXPECT_EQ(xs.size(), 3u);  // the middle column collapsed, corners meet
    // Half the needed 0.32 is available, so each border shrinks from 0.16 to 0.08 and the cuts are
    // -0.08, 0 and 0.08. Two columns by three rows leave six quads, 36 indices.
    EXPECT_FLOAT_EQ(*xs.begin(), -0.08f);
    EXPECT_FLOAT_EQ(*xs.rbegin(), 0.08f);
    EXPECT_EQ(list.Items()[0].indices.size(), 36u);
}

TEST(SpriteRenderer, TiledRepeatsTheSpriteAtItsOwnSizeAndCutsTheLastTiles) {
    Node node;
    auto& r = node.AddComponent<SpriteRenderer>();
    r.SetSprite(Panel());  // a tile of 0.64 × 0.64 units
    r.SetDrawMode(SpriteDrawMode::Tiled);
    r.SetSize({1.6f, 0.96f});  // 2.5 tiles wide, 1.5 high
    DrawList list;
    r.CollectDraw(list);
    ASSERT_EQ(list.Items().size(), 1u) << "one batch for the whole ground";
    const DrawItem& item = list.Items()[0];
    // Cut tiles count as tiles: 2.5 rounds up to 3 columns and 1.5 to 2 rows, with four vertices
    // each and none shared.
    ASSERT_EQ(item.vertices.size(), 3u * 2u * 4u);
    ExpectCuts(Xs(item), {-0.8f, -0.16f, 0.48f, 0.8f}, "x: whole tiles, then the cut one");
    std::set<float> us, vs;
    for (const Vertex& v : item.vertices) {
        us.insert(v.uv.x);
        vs.insert(v.uv.y);
    }
    // Every tile samples the region from its own start; cut tiles stop half way.
    ExpectCuts(us, {0.5f, 0.75f, 1.0f}, "u");
    // The region covers the texture's full height, so half a tile ends at 0.5. Across, it starts
    // at 0.5 and half a tile ends at 0.75.
    ExpectCuts(vs, {0.0f, 0.5f, 1.0f}, "v");
    // The tiles' pixels stay the sprite's size however big the ground is.
    const float tileWidth = item.vertices[1].position.x - item.vertices[0].position.x;
    EXPECT_FLOAT_EQ(tileWidth, 0.64f);
}

TEST(SpriteRenderer, NegativeScaleMirrorsPositionsButNotTextureCoordinates) {
    Node node;
    node.SetLocalPosition({3, 0, 0});
    auto& r = node.AddComponent<SpriteRenderer>();
    Sprite s = Panel();
    s.pivot = {0.25f, 0};
    r.SetSprite(s);
    // Two lists are needed because the node's scale changes between the two collections.
    DrawList plain, mirrored;
    r.CollectDraw(plain);
    node.SetLocalScale({-1, 1, 1});
    r.CollectDraw(mirrored);
    const auto& a = plain.Items()[0].vertices;
    const auto& b = mirrored.Items()[0].vertices;
    for (std::size_t i = 0; i < 4; ++i) {
        // Subtracting the node's x of 3 leaves the offset from the pivot, which is what the mirror
        // negates.
        EXPECT_FLOAT_EQ(b[i].position.x - 3, -(a[i].position.x - 3)) << i;
        EXPECT_FLOAT_EQ(b[i].position.y, a[i].position.y) << i;
        EXPECT_EQ(b[i].uv, a[i].uv) << i;
    }
    // The pivot lies a quarter of 0.64 units, 0.16, from the left edge.
    EXPECT_FLOAT_EQ(a[0].position.x, 3 - 0.16f);  // the pivot stays on the node either way
    EXPECT_FLOAT_EQ(b[0].position.x, 3 + 0.16f);
}

}  // namespace
}  // namespace Korvath::Engine
