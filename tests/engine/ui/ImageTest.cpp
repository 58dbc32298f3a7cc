/*
 * Checks the mesh that an Image builds when sliced, filled or keeping its aspect. The tests place
 * an image with a centred pivot, set its options, call BuildMesh and compare positions and texture
 * coordinates with values worked out from the rectangle and the sprite. Area and HasVertex let the
 * radial test judge a shape without relying on vertex order.
 */
#include "engine/ui/Image.h"

#include "UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Korvath::Engine;

namespace {

// A 100 × 50 sprite at (20, 10) in a 200 × 100 texture, 10 px borders left/right,
// 5 px bottom/top.
std::shared_ptr<Sprite> PanelSprite() {
    auto s = std::make_shared<Sprite>();
    s->texture = 7;
    s->textureWidth = 200;
    s->textureHeight = 100;
    s->rect = {20, 10, 100, 50};
    s->borderLeft = s->borderRight = 10;
    s->borderBottom = s->borderTop = 5;
    return s;
}

// Pivot in the middle, so local coordinates run from -size/2 to size/2.
Image& MakeImage(Node& canvas, Rect rect) {
    Node& node = UiTest::AddBox(canvas, "Image", rect);
    node.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    return *node.GetComponent<Image>();
}

float Area(const ImageMesh& mesh) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two edges, made positive so that winding does not matter.
        // Triangles that overlap count twice, so an area matching the rectangle also speaks
        // against overlaps.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

bool HasVertex(const ImageMesh& mesh, Vector2 p) {
    for (const Vertex& v : mesh.vertices)
        if (std::fabs(v.position.x - p.x) < 1e-3f && std::fabs(v.position.y - p.y) < 1e-3f) return true;
    return false;
}

}  // namespace

TEST(ImageGeometry, SlicedKeepsBordersAtPixelSizeWithMatchingUVs) {
    auto canvas = UiTest::MakeScreenCanvas();
    Image& image = MakeImage(*canvas, {0, 0, 300, 80});
    image.SetSprite(PanelSprite());
    image.SetType(ImageType::Sliced);
    const ImageMesh mesh = image.BuildMesh();
    // A 4 by 4 grid of corners; nine cells of two triangles give 9 * 6 = 54 indices.
    ASSERT_EQ(mesh.vertices.size(), 16u);
    ASSERT_EQ(mesh.indices.size(), 54u);
    // Local space: the rectangle is centred on its pivot, (-150, -40) to (150, 40).
    const float xs[] = {-150, -140, 140, 150}, ys[] = {-40, -35, 35, 40};
    // Texture u runs over the sprite's 20..120 px; v from row 60 (bottom) to row 10 (top).
    const float us[] = {0.10f, 0.15f, 0.55f, 0.60f}, vs[] = {0.60f, 0.55f, 0.15f, 0.10f};
    // Vertices run row by row from the bottom left. The 10 px left border ends at u = 30 / 200 =
    // 0.15 and the 5 px bottom border at v = 55 / 100 = 0.55; v falls as y rises because texture
    // rows count from the top.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = mesh.vertices[j * 4 + i];
            EXPECT_FLOAT_EQ(v.position.x, xs[i]);
            EXPECT_FLOAT_EQ(v.position.y, ys[j]);
            EXPECT_NEAR(v.uv.x, us[i], 1e-6f);
            EXPECT_NEAR(v.uv.y, vs[j], 1e-6f);
        }
    EXPECT_FLOAT_EQ(Area(mesh), 300 * 80);

    // Narrower than its borders: the borders shrink to fit instead of overlapping.
    image.GetRectTransform().SetSizeDelta({10, 80});
    const ImageMesh narrow = image.BuildMesh();
    // Two 10 px borders need 20 but only 10 is there, so each shrinks to 5. The image spans -5 to
    // 5, both inner columns meet at 0 and the middle has no width.
    EXPECT_FLOAT_EQ(narrow.vertices[1].position.x, 0);
    EXPECT_FLOAT_EQ(narrow.vertices[2].position.x, 0);
    EXPECT_FLOAT_EQ(Area(narrow), 10 * 80);
}

TEST(ImageGeometry, LinearFillsCutPositionAndUV) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect expected;  // local; the image spans (-100, -50) to (100, 50)
        float uStart, uEnd;
    };
    // A quarter from the left keeps 200 * 0.25 = 50 units and u from 0.10 to 0.10 + 0.5 * 0.25 =
    // 0.225. From the right the same share runs from 0.475 to 0.60. Vertical fills leave u alone.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {-100, -50, 50, 100}, 0.10f, 0.225f},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {50, -50, 50, 100}, 0.475f, 0.60f},
        {FillMethod::Horizontal, FillOrigin::Left, 1.0f, {-100, -50, 200, 100}, 0.10f, 0.60f},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {-100, -50, 200, 50}, 0.10f, 0.60f},
        {FillMethod::Vertical, FillOrigin::Top, 0.2f, {-100, 30, 200, 20}, 0.10f, 0.60f},
    };
    auto canvas = UiTest::MakeScreenCanvas();
    Image& image = MakeImage(*canvas, {0, 0, 200, 100});
    image.SetSprite(PanelSprite());
    image.SetType(ImageType::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " amount " << c.amount);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        const ImageMesh mesh = image.BuildMesh();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertex 0 is the lower left corner and vertex 2 the upper right, so these two pin down
        // the filled rectangle.
        EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, c.expected.x);
        EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, c.expected.y);
        EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, c.expected.XMax());
        EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, c.expected.YMax());
        EXPECT_NEAR(mesh.vertices[0].uv.x, c.uStart, 1e-6f);
        EXPECT_NEAR(mesh.vertices[2].uv.x, c.uEnd, 1e-6f);
    }
    image.SetFillAmount(0);
    EXPECT_TRUE(image.BuildMesh().indices.empty()) << "an empty bar draws nothing";
}

TEST(ImageGeometry, RadialFillSweepsFromOriginInItsDirection) {
    auto canvas = UiTest::MakeScreenCanvas();
    Image& image = MakeImage(*canvas, {0, 0, 200, 100});  // local (-100, -50) to (100, 50)
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(FillOrigin::RadialTop);
    const float full = 200 * 100;
    // The fill is by angle, so areas are exact fractions at every eighth (corner or edge middle).
    for (const float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
        // The corner of a 200 by 100 box is not at 45 degrees, yet an eighth still ends there, so
        // the angle is scaled to the box. The triangle of centre, top middle and corner is 100 *
        // 50 / 2 = 2500 of 20000.
        image.SetFillAmount(amount);
        EXPECT_NEAR(Area(image.BuildMesh()), full * amount, 0.5f) << amount;
    }
    image.SetFillAmount(0.25f);
    const ImageMesh clockwise = image.BuildMesh();
    EXPECT_TRUE(HasVertex(clockwise, {0, 50}));     // starts at the top middle
    EXPECT_TRUE(HasVertex(clockwise, {100, 50}));   // passes the top-right corner
    EXPECT_TRUE(HasVertex(clockwise, {100, 0}));    // a quarter ends at the right middle
    EXPECT_FALSE(HasVertex(clockwise, {-100, 50}));
    // UVs follow the positions across the whole sprite.
    for (const Vertex& v : clockwise.vertices) {
        // No sprite is set, so u and v span 0 to 1: the corner (100, 50) maps to (1, 0).
        EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-5f);
    }
    image.SetFillClockwise(false);
    const ImageMesh counter = image.BuildMesh();
    EXPECT_TRUE(HasVertex(counter, {-100, 50}));
    EXPECT_TRUE(HasVertex(counter, {-100, 0}));
    EXPECT_FALSE(HasVertex(counter, {100, 50}));
}

TEST(ImageGeometry, NativeSizeAndPreservedAspect) {
    auto canvas = UiTest::MakeScreenCanvas();
    Image& image = MakeImage(*canvas, {0, 0, 400, 400});
    image.SetSprite(PanelSprite());  // 100 × 50
    image.SetPreserveAspect(true);
    const ImageMesh fitted = image.BuildMesh();
    // A 2 to 1 sprite in a 400 by 400 box keeps the full width and gets a height of 200, centred,
    // hence y -100 to 100.
    EXPECT_FLOAT_EQ(fitted.vertices[0].position.x, -200);
    EXPECT_FLOAT_EQ(fitted.vertices[0].position.y, -100);
    EXPECT_FLOAT_EQ(fitted.vertices[2].position.y, 100);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().SizeDelta(), (Vector2{100, 50}));
}
