// A curve through anchors, each with an in and an out tangent (offsets from the
// anchor, in the node's local space): consecutive anchors make cubic Bézier
// segments. Evaluation by percent is by arc length, so a mover at constant
// percent speed moves at constant speed. The tower scene reshapes the jump
// curve's anchors before each jump.
//
// JSON form: {"anchors": [{"position": [x, y, z], "in": [x, y, z], "out": [x, y, z]}, …]}
// ("in" and "out" default to zero, [x, y] leaves z at 0).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Korvath::Engine {

struct SplineAnchor {
    Vector3 position;
    Vector3 inTangent;
    Vector3 outTangent;
};

class Spline : public Component {
public:
    Spline() = default;
    explicit Spline(std::vector<SplineAnchor> anchors) : m_Anchors(std::move(anchors)) {}

    // On failure returns nothing and says which anchor and field is wrong.
    [[nodiscard]] static std::optional<std::vector<SplineAnchor>> AnchorsFromJson(const nlohmann::json& json,
                                                                                  std::string& error);

    [[nodiscard]] std::size_t AnchorCount() const { return m_Anchors.size(); }
    [[nodiscard]] const SplineAnchor& Anchor(std::size_t index) const { return m_Anchors.at(index); }
    void SetAnchor(std::size_t index, const SplineAnchor& anchor);
    void SetAnchorPosition(std::size_t index, const Vector3& local);
    void SetAnchorWorldPosition(std::size_t index, const Vector3& world);
    void SetInTangent(std::size_t index, const Vector3& local);
    void SetOutTangent(std::size_t index, const Vector3& local);
    void SetAnchors(std::vector<SplineAnchor> anchors);

    // percent in [0, 1] (clamped) by arc length; the first and last anchors at 0 and 1.
    [[nodiscard]] Vector3 EvaluateLocal(float percent) const;
    [[nodiscard]] Vector3 Evaluate(float percent) const;
    // In local units.
    [[nodiscard]] float Length() const;

private:
    [[nodiscard]] Vector3 SegmentPoint(std::size_t segment, float t) const;
    void BuildTable() const;

    std::vector<SplineAnchor> m_Anchors;
    // Arc-length table, rebuilt lazily after any anchor change.
    struct Sample {
        float distance;
        std::size_t segment;
        float t;
    };
    mutable std::vector<Sample> m_Samples;
    mutable bool m_Dirty = true;
};

}  // namespace Korvath::Engine
