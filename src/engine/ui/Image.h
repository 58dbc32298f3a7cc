// A sprite laid into its rectangle: stretched (simple), 9-sliced (corners kept at
// their pixel size, edges and centre stretched), or filled (a horizontal,
// vertical or radial part of it, for progress bars and cool-down dials). With no
// sprite it draws a solid rectangle of its colour.
#pragma once

#include "engine/ui/Graphic.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Korvath::Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left 0, Right 1. Vertical: Bottom 0, Top 1.
// Radial360: Bottom 0, Right 1, Top 2, Left 3.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1;
inline constexpr int Bottom = 0, Top = 1;
inline constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

struct ImageMesh {
    std::vector<Vertex> vertices;  // in the rectangle's local space
    std::vector<int> indices;
};

class Image : public Graphic {
public:
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_Sprite = std::move(sprite); }
    [[nodiscard]] const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
    // Shown instead of the sprite while set (a button's pressed or disabled look).
    void SetOverrideSprite(std::shared_ptr<const Sprite> sprite) { m_OverrideSprite = std::move(sprite); }
    [[nodiscard]] const std::shared_ptr<const Sprite>& Shown() const { return m_OverrideSprite ? m_OverrideSprite : m_Sprite; }
    [[nodiscard]] ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    [[nodiscard]] FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }
    [[nodiscard]] int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin; }
    [[nodiscard]] bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    [[nodiscard]] float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount) { m_FillAmount = Mathf::Clamp01(amount); }
    [[nodiscard]] bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
    // Sizes the rectangle to the sprite's pixels (at 100 pixels per unit).
    void SetNativeSize();

    [[nodiscard]] ImageMesh BuildMesh() const;

    // Fields: color "#rrggbb[aa]", type, fillMethod, fillOrigin, fillClockwise,
    // fillAmount, preserveAspect, raycastTarget. The sprite is set by the loader.
    void LoadFromJson(const nlohmann::json& json);

    void Emit(DrawList& list, const GraphicDrawContext& context) const override;

private:
    [[nodiscard]] Rect DrawRect() const;
    [[nodiscard]] Vector2 SpriteUV(float s, float t) const;
    void BuildSliced(const Rect& r, ImageMesh& mesh) const;
    void BuildFilled(const Rect& r, ImageMesh& mesh) const;
    void BuildRadial(const Rect& r, ImageMesh& mesh) const;

    std::shared_ptr<const Sprite> m_Sprite;
    std::shared_ptr<const Sprite> m_OverrideSprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1;
    bool m_PreserveAspect = false;
};

}  // namespace Korvath::Engine
