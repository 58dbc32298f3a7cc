/*
 * Exercises the text renderer end to end with real font files and a fake texture factory that
 * stores the uploaded pixels instead of using a GPU. A test loads fonts, draws strings into a
 * DrawList, then follows the texture id of a draw item back into the factory to see which raster
 * was made, reused or destroyed. The factory is declared before the renderer that refers to it, so
 * it outlives the renderer and can still be inspected or called while textures are given back.
 * Together the tests cover caching and eviction, sizing, and independence from earlier draws, the
 * loading thread and failed loads.
 */
#include "engine/text/TtfTextRenderer.h"

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Korvath::Engine {
namespace {

// Only live shrinks when a texture is destroyed; heights and pixels keep their entries, so a test
// can still read the raster of an evicted line. Ids start at 1 and are not reused, which makes
// next a running count of the textures made.
class CountingTextures final : public TextureFactory {
public:
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override {
        // Four bytes a pixel. The cast comes first, so the whole product is computed in size_t and
        // not in int.
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4);
        live.insert(next);
        heights[next] = height;
        pixels[next].assign(rgba.begin(), rgba.end());
        return next++;
    }
    // Erasing yields 1 only for an id that is still live, so a second destroy or an unknown id
    // fails the test.
    void DestroyTexture(TextureId texture) override { EXPECT_EQ(live.erase(texture), 1u); }
    std::set<TextureId> live;
    std::map<TextureId, int> heights;
    std::map<TextureId, std::vector<std::uint8_t>> pixels;
    TextureId next = 1;
};

const std::string FontDir = std::string(KORVATH_SOURCE_DIR) + "/assets/fonts/";

TEST(TtfTextRenderer, DrawsLatinAndChineseFromCachedLineTextures) {
    CountingTextures textures;
    {
        // Room for two lines only, so that the outlined text further down forces an eviction. The
        // inner scope ends the renderer before the last check of the factory.
        TtfTextRenderer text(textures, 2);
        ASSERT_TRUE(text.LoadFonts(FontDir + "NotoSansSC-Regular.otf", FontDir + "NotoSansSC-Bold.otf"));
        const TextStyle style{.fontSize = 40, .alignH = TextAlignH::Left, .alignV = TextAlignV::Top};
        // A Chinese character is about one font size wide: the glyphs are there, not boxes.
        const float latin = text.Measure("Korvath", style, 0).x, both = text.Measure("Korvath 武馆", style, 0).x;
        // Two characters of 40 px and a space of about a quarter of the font size: 80 + 10 = 90,
        // give or take 12.
        EXPECT_NEAR(both - latin, 2 * 40 + 0.25f * 40, 12);

        DrawList list;
        // The rectangle starts at the bottom left with y pointing up, so its top edge is at y =
        // 100. Vertex 3 is the quad's top left corner and vertex 1 is on its right side.
        text.Draw("Korvath 武馆", style, {0, 0, 600, 100}, {}, {}, false, list);
        ASSERT_EQ(list.Items().size(), 1u);
        // A copy: the next Draw may grow the list and move its items.
        const DrawItem line = list.Items()[0];
        EXPECT_FALSE(line.lit);
        EXPECT_NEAR(line.vertices[3].position.x, 0, 1e-3);    // left aligned
        EXPECT_NEAR(line.vertices[3].position.y, 100, 1e-3);  // top aligned
        EXPECT_NEAR(line.vertices[1].position.x, both, 4);
        EXPECT_EQ(textures.live.size(), 1u);

        const TextureId first = line.texture;  // the next item may move the list's items
        text.Draw("Korvath 武馆", style, {0, 0, 600, 100}, {}, {}, false, list);  // cached
        EXPECT_EQ(textures.live.size(), 1u);
        EXPECT_EQ(list.Items()[1].texture, first);

        // Outline: a second, larger texture drawn first, in the outline colour.
        DrawList outlined;
        // The fill and the outline are cached as two entries. Together they fill the capacity of
        // 2, which pushes out the line drawn before.
        text.Draw("Hi", TextStyle{.fontSize = 40, .outlineWidth = 3, .outlineColor = {1, 0, 0, 1}}, {0, 0, 200, 60}, {}, {},
                  false, outlined);
        ASSERT_EQ(outlined.Items().size(), 2u);
        EXPECT_EQ(outlined.Items()[0].vertices[0].color, (Color{1, 0, 0, 1}));
        // The stroke widens the glyphs on each side, so the outline's quad starts further left
        // than the fill's.
        EXPECT_LT(outlined.Items()[0].vertices[0].position.x, outlined.Items()[1].vertices[0].position.x);
        // Capacity 2: the oldest line was evicted and its texture destroyed.
        EXPECT_EQ(text.CachedLines(), 2u);
        EXPECT_EQ(textures.live.size(), 2u);
        EXPECT_EQ(textures.live.count(first), 0u);
    }
    EXPECT_TRUE(textures.live.empty());
}

TEST(TtfTextRenderer, TheLineCacheKeepsItsTexturesWithinItsBytes) {
    CountingTextures textures;
    // Adds up the bytes of the live textures from the factory's own records, as a figure to hold
    // against what the renderer reports in CachedBytes.
    const auto liveBytes = [&] {
        std::size_t bytes = 0;
        for (const TextureId id : textures.live) bytes += textures.pixels[id].size();
        return bytes;
    };
    constexpr std::size_t Budget = 100 * 1024;
    // Thirty lines stay far below the limit of 256, so evictions in the loop come from the byte
    // budget alone.
    TtfTextRenderer text(textures, 256, Budget);
    ASSERT_TRUE(text.LoadFonts(FontDir + "NotoSansSC-Regular.otf", FontDir + "NotoSansSC-Bold.otf"));
    const TextStyle style{.fontSize = 20};
    TextureId last = 0;
    // The number makes each string different, so each pass needs a new raster. The checks run
    // after each draw, because the budget must hold at each step and not just at the end.
    for (int k = 0; k < 30; ++k) {
        DrawList list;
        text.Draw("Trainee " + std::to_string(k) + " 武馆", style, {0, 0, 600, 100}, {}, {}, false, list);
        ASSERT_EQ(list.Items().size(), 1u);
        last = list.Items()[0].texture;
        EXPECT_EQ(textures.live.count(last), 1u) << k;  // the line just drawn is never the one evicted
        EXPECT_LE(liveBytes(), Budget) << k;
        EXPECT_EQ(text.CachedBytes(), liveBytes()) << k;
        EXPECT_EQ(text.CachedLines(), textures.live.size()) << k;
    }
    // Both bounds matter: more than one line must fit, or nothing would be cached, and fewer than
    // 30, or the budget would not have been put to the test.
    EXPECT_GT(text.CachedLines(), 1u);
    EXPECT_LT(text.CachedLines(), 30u);
    // If next has not moved after the repeated draw, no texture was made, not even one that was
    // destroyed again.
    const TextureId made = textures.next;
    DrawList again;
    text.Draw("Trainee 29 武馆", style, {0, 0, 600, 100}, {}, {}, false, again);  // still cached
    EXPECT_EQ(again.Items()[0].texture, last);
    EXPECT_EQ(textures.next, made);

    // A line larger than the whole budget is still drawn, alone in the cache.
    DrawList big;
    text.Draw("Korvath 武馆", TextStyle{.fontSize = 200}, {0, 0, 2000, 400}, {}, {}, false, big);
    ASSERT_EQ(big.Items().size(), 1u);
    EXPECT_GT(textures.pixels[big.Items()[0].texture].size(), Budget);
    // To make room, the other lines all had to go; the oversized one stays because it is the line
    // just drawn.
    EXPECT_EQ(textures.live, std::set<TextureId>{big.Items()[0].texture});
    EXPECT_EQ(text.CachedBytes(), liveBytes());
}

TEST(TtfTextRenderer, WorldTextIsRasterizedAtItsSizeOnScreen) {
    CountingTextures textures;
    TtfTextRenderer text(textures);
    ASSERT_TRUE(text.LoadFonts(FontDir + "NotoSansSC-Regular.otf", ""));
    // 0.4 world units under a ×2 parent = 80 design pixels; 80 design pixels on the screen.
    DrawList world, screen;
    // The parent's scale counts towards the raster size: 0.4 × 2 = 0.8 world units, which come to
    // 80 pixels, or 100 pixels a unit. The rectangle runs from -1 to 1 and from -0.5 to 0.5, so
    // its centre is the origin and stays there when scaled.
    text.Draw("Hi", TextStyle{.fontSize = 0.4f}, {-1, -0.5f, 2, 1}, Affine2D::FromTRS({}, 0, {2, 2}), {}, true, world);
    text.Draw("Hi", TextStyle{.fontSize = 80}, {0, 0, 400, 200}, {}, {}, false, screen);
    ASSERT_EQ(world.Items().size(), 1u);
    ASSERT_EQ(screen.Items().size(), 1u);
    // Being lit, and being placed in the world, belong to the draw item and not to the cached
    // raster.
    EXPECT_EQ(world.Items()[0].texture, screen.Items()[0].texture);  // one raster serves both
    EXPECT_GT(textures.heights[world.Items()[0].texture], 80);
    EXPECT_TRUE(world.Items()[0].lit);
    // Centred in its rectangle, in the world's units.
    const auto& v = world.Items()[0].vertices;
    EXPECT_NEAR((v[0].position.x + v[1].position.x) / 2, 0, 1e-3);
    EXPECT_NEAR((v[0].position.y + v[3].position.y) / 2, 0, 0.1);
}

// Lines of every size and outline share a face per weight, set to each line's
// size: a line drawn after others of other sizes is the line a fresh face draws.
TEST(TtfTextRenderer, ALineIsTheSameWhateverWasDrawnBeforeIt) {
    const TextStyle plain{.fontSize = 30}, outlined{.fontSize = 52, .bold = true, .outlineWidth = 3};
    // Returns copies of the pixels behind each item, so results can be compared across renderers.
    // The factory passed in must be the one the renderer was built on, as ids are looked up there.
    const auto draw = [](TtfTextRenderer& text, const std::string& line, const TextStyle& style, CountingTextures& textures) {
        DrawList list;
        text.Draw(line, style, {0, 0, 600, 100}, {}, {}, false, list);
        std::vector<std::vector<std::uint8_t>> drawn;
        for (const DrawItem& item : list.Items()) drawn.push_back(textures.pixels[item.texture]);
        return drawn;
    };
    const std::string line = "Tower 爬塔 +3.6k";
    for (const TextStyle& style : {plain, outlined}) {
        // Each renderer gets its own factory, since both count ids from 1 and would otherwise mix
        // their rasters.
        CountingTextures freshTextures, usedTextures;
        TtfTextRenderer fresh(freshTextures), used(usedTextures);
        ASSERT_TRUE(fresh.LoadFonts(FontDir + "NotoSansSC-Regular.otf", FontDir + "NotoSansSC-Bold.otf"));
        ASSERT_TRUE(used.LoadFonts(FontDir + "NotoSansSC-Regular.otf", FontDir + "NotoSansSC-Bold.otf"));
        // The warm-up draws another string, so the compared line cannot come from the cache and
        // has to be rasterized on faces that other sizes and outlines have already used.
        for (const TextStyle& other : {TextStyle{.fontSize = 150, .bold = true, .outlineWidth = 6}, TextStyle{.fontSize = 44},
                                       TextStyle{.fontSize = 30, .outlineWidth = 2}, outlined, plain})
            (void)draw(used, "Korvath 武馆", other, usedTextures);
        const auto expected = draw(fresh, line, style, freshTextures);
        ASSERT_EQ(expected.size(), style.outlineWidth > 0 ? 2u : 1u);
        // Compared inside EXPECT_TRUE, so a failure prints the font size and not a dump of pixel
        // bytes.
        EXPECT_TRUE(draw(used, line, style, usedTextures) == expected) << style.fontSize;
    }
}

TEST(TtfTextRenderer, FacesOpenedAheadOnAnotherThreadDrawTheSameText) {
    const std::string regular = FontDir + "NotoSansSC-Regular.otf", bold = FontDir + "NotoSansSC-Bold.otf";
    // Switches between regular and bold, and between plain and outlined, so both faces and both
    // kinds of raster enter the comparison.
    const auto drawAll = [](TtfTextRenderer& text, CountingTextures& textures) {
        std::vector<std::vector<std::uint8_t>> drawn;
        for (const TextStyle& style : {TextStyle{.fontSize = 30}, TextStyle{.fontSize = 52, .bold = true, .outlineWidth = 3},
                                       TextStyle{.fontSize = 64}, TextStyle{.fontSize = 20, .outlineWidth = 2}}) {
            DrawList list;
            text.Draw("Tower 爬塔 +3.6k", style, {0, 0, 600, 100}, {}, {}, false, list);
            for (const DrawItem& item : list.Items()) drawn.push_back(textures.pixels[item.texture]);
            drawn.push_back({static_cast<std::uint8_t>(text.Measure("Korvath 武馆", style, 0).x)});
        }
        return drawn;
    };
    CountingTextures opened, ahead;
    std::vector<std::vector<std::uint8_t>> expected, got;
    {
        TtfTextRenderer text(opened);
        ASSERT_TRUE(text.LoadFonts(regular, bold));
        expected = drawAll(text, opened);
    }
    {
        // The async policy forces a separate thread; a deferred task would run inside get() on
        // this one. The paths are captured by reference, which holds because get() waits for the
        // task before they go out of scope.
        std::future<TtfFaces> faces = std::async(std::launch::async, [&] { return TtfFaces(regular, bold); });
        TtfFaces done = faces.get();
        TtfTextRenderer text(ahead);
        ASSERT_TRUE(text.LoadFonts(std::move(done)));
        got = drawAll(text, ahead);
    }
    ASSERT_EQ(expected.size(), 10u);  // six lines (two outlined) and four widths
    EXPECT_TRUE(got == expected);
    // Both renderers ended with their scopes above, so each texture must have been handed back by
    // now.
    EXPECT_TRUE(opened.live.empty());
    EXPECT_TRUE(ahead.live.empty());

    // A face that cannot be opened ahead fails as a font that cannot be opened does.
    CountingTextures none;
    TtfTextRenderer text(none);
    EXPECT_FALSE(text.LoadFonts(TtfFaces(FontDir + "NoSuchFont.otf", "")));
    DrawList list;
    // Drawing after a failed load must be harmless and add no item, so callers need not guard each
    // draw.
    text.Draw("Korvath", TextStyle{.fontSize = 30}, {0, 0, 600, 100}, {}, {}, false, list);
    EXPECT_TRUE(list.Items().empty());
}

TEST(TtfTextRenderer, MissingFontIsReportedAndDrawsNothing) {
    CountingTextures textures;
    TtfTextRenderer text(textures);
    // The same failure by way of the paths: loading returns false, and the draw that follows
    // leaves the list empty.
    EXPECT_FALSE(text.LoadFonts(FontDir + "NoSuchFont.otf", ""));
    DrawList list;
    text.Draw("x", {}, {0, 0, 10, 10}, {}, {}, false, list);
    EXPECT_TRUE(list.Items().empty());
}

}  // namespace
}  // namespace Korvath::Engine
