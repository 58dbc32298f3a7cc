/*
 * Turns an image's sprite, fill settings and rectangle into triangles. BuildMesh fits the
 * rectangle, then picks a plain quad, a nine-part grid or a partial fill, working in the
 * rectangle's local space with SpriteUV mapping positions to the texture. Emit rebuilds that mesh
 * on every call, moves it into canvas space and hands it to the draw list.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Korvath::Engine {

namespace {
// Sprite pixels are design pixels at this many pixels per unit.
constexpr float ReferencePixelsPerUnit = 100;

// The corners must run around the quad in order, because both triangles share the diagonal from
// corner 0 to corner 2. The base keeps the indices right when the mesh already holds vertices.
void AddQuad(ImageMesh& mesh, const std::array<Vertex, 4>& v) {
    const int base = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), v.begin(), v.end());
    for (const int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}
}  // namespace

// A sprite with 200 pixels per unit gets half its Size(), as 100 / 200 = 0.5. Without a sprite the
// rectangle keeps its size.
void Image::SetNativeSize() {
    if (!Shown()) return;
    GetRectTransform().SetSizeDelta(Shown()->Size() * (ReferencePixelsPerUnit / Shown()->pixelsPerUnit));
}

Rect Image::DrawRect() const {
    Rect r = GetRectTransform().GetRect();
    if (!m_PreserveAspect || !Shown() || Shown()->rect.width <= 0 || Shown()->rect.height <= 0) return r;
    const float spriteAspect = Shown()->rect.width / Shown()->rect.height;
    // The rectangle is wider than the sprite, so height decides and the spare width is split
    // evenly: a square sprite in 200 by 100 is drawn 100 wide, moved in by 50. The max keeps a
    // zero height from dividing by zero.
    if (r.width / std::max(r.height, 1e-6f) > spriteAspect) {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) / 2;
        r.width = w;
    } else {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) / 2;
        r.height = h;
    }
    return r;
}

// Takes s and t from 0 to 1 across the sprite, from its bottom left, and returns a position in the
// whole texture. A sprite at x 64, 32 wide, in a 128 wide texture maps s = 0.5 to (64 + 16) / 128
// = 0.625.
Vector2 Image::SpriteUV(float s, float t) const {
    if (!Shown()) return {s, 1 - t};
    const Sprite& sp = *Shown();
    const float tw = sp.textureWidth > 0 ? static_cast<float>(sp.textureWidth) : 1.0f;
    const float th = sp.textureHeight > 0 ? static_cast<float>(sp.textureHeight) : 1.0f;
    // Texture rows run top to bottom; t runs bottom to top.
    return {(sp.rect.x + s * sp.rect.width) / tw, (sp.rect.y + (1 - t) * sp.rect.height) / th};
}

ImageMesh Image::BuildMesh() const {
    ImageMesh mesh;
    const Rect r = DrawRect();
    // A sliced image without a sprite or without borders falls through to the plain quad, so
    // BuildSliced can dereference the sprite unchecked.
    if (m_Type == ImageType::Sliced && Shown() && Shown()->HasBorder()) {
        BuildSliced(r, mesh);
    } else if (m_Type == ImageType::Filled) {
        BuildFilled(r, mesh);
    } else {
        const Color c = GetColor();
        AddQuad(mesh, {Vertex{{r.x, r.y}, c, SpriteUV(0, 0)}, Vertex{{r.XMax(), r.y}, c, SpriteUV(1, 0)},
                       Vertex{{r.XMax(), r.YMax()}, c, SpriteUV(1, 1)}, Vertex{{r.x, r.YMax()}, c, SpriteUV(0, 1)}});
    }
    return mesh;
}

void Image::BuildSliced(const Rect& r, ImageMesh& mesh) const {
    const Sprite& sp = *Shown();
    // Borders are stored in sprite pixels, so a 20 pixel border at 200 pixels per unit becomes 10
    // design pixels.
    const float scale = ReferencePixelsPerUnit / sp.pixelsPerUnit;
    float l = sp.borderLeft * scale, rt = sp.borderRight * scale, b = sp.borderBottom * scale, t = sp.borderTop * scale;
    // A rectangle smaller than its borders shrinks the borders rather than folding them over.
    if (l + rt > r.width && l + rt > 0) { const float k = r.width / (l + rt); l *= k; rt *= k; }
    // Borders of 30 and 30 in a height of 40 give k = 2/3, so each becomes 20 and the middle row
    // has no height.
    if (b + t > r.height && b + t > 0) { const float k = r.height / (b + t); b *= k; t *= k; }
    const float xs[4] = {r.x, r.x + l, r.XMax() - rt, r.XMax()};
    const float ys[4] = {r.y, r.y + b, r.YMax() - t, r.YMax()};
    // The texture cuts use the unscaled borders, so shrunken corners still show their whole
    // artwork, only smaller.
    const float ss[4] = {0, sp.borderLeft / sp.rect.width, 1 - sp.borderRight / sp.rect.width, 1};
    const float ts[4] = {0, sp.borderBottom / sp.rect.height, 1 - sp.borderTop / sp.rect.height, 1};
    const Color c = GetColor();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) mesh.vertices.push_back(Vertex{{xs[i], ys[j]}, c, SpriteUV(ss[i], ts[j])});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Here v is the cell's lower left vertex in the row-by-row grid of four, v + 4 the one
            // above it. Cell i = 2, j = 1 has v = 6 and gives triangles 6, 7, 11 and 6, 11, 10.
            const int v = j * 4 + i;
            for (const int k : {v, v + 1, v + 5, v, v + 5, v + 4}) mesh.indices.push_back(k);
        }
}

void Image::BuildFilled(const Rect& r, ImageMesh& mesh) const {
    const float f = m_FillAmount;
    // An empty fill leaves the mesh without indices, which makes Emit add no draw item.
    if (f <= 0) return;
    if (m_FillMethod == FillMethod::Radial360) {
        BuildRadial(r, mesh);
        return;
    }
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (m_FillMethod == FillMethod::Horizontal) {
        // A quarter fill from the right spans s from 0.75 to 1; an origin other than Right fills
        // from the left. Positions and texture coordinates are cut alike, so the sprite is
        // cropped, not squeezed.
        if (m_FillOrigin == FillOrigin::Right) s0 = 1 - f; else s1 = f;
    } else {
        if (m_FillOrigin == FillOrigin::Top) t0 = 1 - f; else t1 = f;
    }
    const auto at = [&](float s, float t) {
        return Vertex{{r.x + s * r.width, r.y + t * r.height}, GetColor(), SpriteUV(s, t)};
    };
    AddQuad(mesh, {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)});
}

// Builds a triangle fan: vertex 0 is the centre, the rest follow the rectangle's edge from the
// start angle through the sweep. The edge needs a vertex at each corner it passes, or the fan
// would cut that corner off.
void Image::BuildRadial(const Rect& r, ImageMesh& mesh) const {
    constexpr float TwoPi = 2 * std::numbers::pi_v<float>;
    static constexpr float OriginAngles[4] = {-std::numbers::pi_v<float> / 2, 0, std::numbers::pi_v<float> / 2,
                                              std::numbers::pi_v<float>};
    // SetFillOrigin stores any integer, so the clamp keeps the table index in range.
    const float start = OriginAngles[std::clamp(m_FillOrigin, 0, 3)];
    const float sweep = m_FillAmount * TwoPi;
    const float dir = m_FillClockwise ? -1.0f : 1.0f;
    // Angles are taken in the rectangle's normalized square, so a quarter of the
    // fill always reaches a corner-to-edge quarter whatever the aspect.
    const auto boundary = [](float angle) {
        // Dividing by the larger component pushes the direction out to the edge of the square from
        // -1 to 1.
        const Vector2 d{std::cos(angle), std::sin(angle)};
        return d / std::max(std::fabs(d.x), std::fabs(d.y));
    };
    std::vector<float> steps{0};
    for (int k = 0; k < 4; ++k) {
        const float corner = std::numbers::pi_v<float> / 4 + k * std::numbers::pi_v<float> / 2;
        // Distance from the start to this corner in the fill direction. The difference can be as
        // low as -9/4 pi, so two full turns are added to keep fmod's result positive.
        float along = std::fmod((corner - start) * dir + 2 * TwoPi, TwoPi);
        if (along > 1e-5f && along < sweep - 1e-5f) steps.push_back(along);
    }
    // Corners are found in angle order, not fill order. A clockwise half fill from the bottom
    // finds 135 and 45 degrees, and sorting gives the steps 0, 45, 135 and 180: four edge points,
    // three triangles.
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    const Color c = GetColor();
    const Vector2 half{r.width / 2, r.height / 2};
    const Vector2 centre = r.Center();
    const auto vertexAt = [&](Vector2 p) {
        return Vertex{{centre.x + p.x * half.x, centre.y + p.y * half.y}, c, SpriteUV((p.x + 1) / 2, (p.y + 1) / 2)};
    };
    mesh.vertices.push_back(vertexAt({0, 0}));
    for (const float along : steps) {
        Vector2 p = boundary(start + dir * along);
        // Snap the corners exactly; cos and sin leave them a hair off.
        p = {std::fabs(std::fabs(p.x) - 1) < 1e-5f ? std::copysign(1.0f, p.x) : p.x,
             std::fabs(std::fabs(p.y) - 1) < 1e-5f ? std::copysign(1.0f, p.y) : p.y};
        mesh.vertices.push_back(vertexAt(p));
    }
    for (int i = 1; i + 1 < static_cast<int>(mesh.vertices.size()); ++i) {
        mesh.indices.push_back(0);
        mesh.indices.push_back(i);
        mesh.indices.push_back(i + 1);
    }
}

void Image::Emit(DrawList& list, const GraphicDrawContext& context) const {
    ImageMesh mesh = BuildMesh();
    if (mesh.indices.empty()) return;
    for (Vertex& v : mesh.vertices) {
        v.position = context.toSpace.Apply(v.position);
        // Replaces the colour set by BuildMesh, since the context's colour already includes the
        // canvas groups' alpha.
        v.color = context.color;
    }
    DrawItem& item = list.Add(context.key, Shown() ? Shown()->texture : 0);
    item.vertices = std::move(mesh.vertices);
    item.indices = std::move(mesh.indices);
    item.lit = context.lit;
    item.clip = context.clip;
}

// Fields are read into locals that start from the current values and are stored only after the
// last read, so an exception on the way leaves the image unchanged.
void Image::LoadFromJson(const nlohmann::json& json) {
    Color color = GetColor();
    ImageType type = m_Type;
    FillMethod method = m_FillMethod;
    int origin = m_FillOrigin;
    bool clockwise = m_FillClockwise, preserveAspect = m_PreserveAspect, raycastTarget = RaycastTarget();
    float amount = m_FillAmount;
    UiJson::ReadColor(json, "Image", "color", color);
    UiJson::ReadEnum(json, "Image", "type", type,
                     {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    UiJson::ReadEnum(json, "Image", "fillMethod", method,
                     {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                      {"Radial360", FillMethod::Radial360}});
    UiJson::Read(json, "Image", "fillOrigin", origin);
    // The range is checked only when the field is present, so an origin set earlier by code is not
    // rejected here.
    if (json.contains("fillOrigin") && (origin < 0 || origin > 3))
        UiJson::Fail("Image", "fillOrigin", "0 to 3", json.at("fillOrigin"));
    UiJson::Read(json, "Image", "fillClockwise", clockwise);
    UiJson::Read(json, "Image", "fillAmount", amount);
    UiJson::Read(json, "Image", "preserveAspect", preserveAspect);
    UiJson::Read(json, "Image", "raycastTarget", raycastTarget);
    SetColor(color);
    m_Type = type;
    m_FillMethod = method;
    m_FillOrigin = origin;
    m_FillClockwise = clockwise;
    SetFillAmount(amount);
    m_PreserveAspect = preserveAspect;
    SetRaycastTarget(raycastTarget);
}

}  // namespace Korvath::Engine
