/*
 * Stores cubic Bézier anchors and turns a percent of the curve's length into a point. The setters
 * only change anchors and mark the arc-length table stale; Length and EvaluateLocal rebuild it
 * when they next need it, which is why const calls can write the mutable table. EvaluateLocal
 * looks up the segment and t for a distance and hands them to SegmentPoint, and Evaluate carries
 * the result into world space through the node.
 */
#include "engine/spline/Spline.h"

#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvath::Engine {

namespace {
// Samples per segment for the arc-length table: the game's curves are short jump
// arcs; 64 keeps the speed error far below a pixel.
constexpr int SamplesPerSegment = 64;

// A missing field reads as zero, while a present but malformed one gives nullopt, so the caller
// can report it. Two numbers leave z at 0.
std::optional<Vector3> ReadVector(const nlohmann::json& anchor, const char* name) {
    const auto it = anchor.find(name);
    if (it == anchor.end()) return Vector3{};
    if (!it->is_array() || it->size() < 2 || it->size() > 3) return std::nullopt;
    for (const auto& e : *it)
        if (!e.is_number()) return std::nullopt;
    return Vector3{(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
}
}  // namespace

std::optional<std::vector<SplineAnchor>> Spline::AnchorsFromJson(const nlohmann::json& json, std::string& error) {
    const auto it = json.find("anchors");
    if (!json.is_object() || it == json.end() || !it->is_array()) {
        error = "a spline needs an 'anchors' list";
        return std::nullopt;
    }
    std::vector<SplineAnchor> anchors;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& a = (*it)[i];
        // ReadVector would quietly turn a missing position into the origin, so its presence is
        // checked here; the tangents may be left out.
        if (!a.is_object() || !a.contains("position")) {
            error = fmt::format("anchor {} needs a 'position'", i);
            return std::nullopt;
        }
        SplineAnchor anchor;
        for (const auto& [name, field] : {std::pair{"position", &anchor.position}, std::pair{"in", &anchor.inTangent},
                                          std::pair{"out", &anchor.outTangent}}) {
            const auto v = ReadVector(a, name);
            if (!v) {
                error = fmt::format("anchor {}: '{}' must be [x, y] or [x, y, z]", i, name);
                return std::nullopt;
            }
            *field = *v;
        }
        anchors.push_back(anchor);
    }
    return anchors;
}

// A bad index throws from at() before anything changes. Marking the table stale instead of
// rebuilding it lets several edits in a row cost one rebuild.
void Spline::SetAnchor(std::size_t index, const SplineAnchor& anchor) {
    m_Anchors.at(index) = anchor;
    m_Dirty = true;
}

void Spline::SetAnchorPosition(std::size_t index, const Vector3& local) {
    m_Anchors.at(index).position = local;
    m_Dirty = true;
}

// Inverse of the mapping in Evaluate: x and y go through the node's transform, while z is a plain
// offset from the node's z.
void Spline::SetAnchorWorldPosition(std::size_t index, const Vector3& world) {
    const Node& node = GetNode();
    const Vector2 p = node.WorldToLocal(world.XY());
    SetAnchorPosition(index, {p.x, p.y, world.z - node.Position().z});
}

void Spline::SetInTangent(std::size_t index, const Vector3& local) {
    m_Anchors.at(index).inTangent = local;
    m_Dirty = true;
}

void Spline::SetOutTangent(std::size_t index, const Vector3& local) {
    m_Anchors.at(index).outTangent = local;
    m_Dirty = true;
}

// The new list may be shorter, and old samples could then name segments that no longer exist, so
// the table must not be read before a rebuild.
void Spline::SetAnchors(std::vector<SplineAnchor> anchors) {
    m_Anchors = std::move(anchors);
    m_Dirty = true;
}

// Needs segment + 1 to be a valid anchor; nothing checks it here. The first anchor's in tangent
// and the last one's out tangent shape no segment.
Vector3 Spline::SegmentPoint(std::size_t segment, float t) const {
    const SplineAnchor& a = m_Anchors[segment];
    const SplineAnchor& b = m_Anchors[segment + 1];
    const Vector3 p0 = a.position, p1 = a.position + a.outTangent, p2 = b.position + b.inTangent, p3 = b.position;
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void Spline::BuildTable() const {
    m_Dirty = false;
    m_Samples.clear();
    // With fewer than two anchors the table stays empty: Length then gives 0, and EvaluateLocal
    // returns before it reads a sample.
    if (m_Anchors.size() < 2) return;
    float distance = 0;
    m_Samples.push_back({0, 0, 0});
    for (std::size_t s = 0; s + 1 < m_Anchors.size(); ++s) {
        Vector3 previous = SegmentPoint(s, 0);
        for (int i = 1; i <= SamplesPerSegment; ++i) {
            const float t = static_cast<float>(i) / SamplesPerSegment;
            const Vector3 p = SegmentPoint(s, t);
            distance += Vector3::Distance(previous, p);
            // Distance runs on across segments, so the table stays sorted for the binary search. A
            // joint is stored once, as t = 1 of the segment that ends there: three anchors give 1
            // + 2 * 64 = 129 samples.
            m_Samples.push_back({distance, s, t});
            previous = p;
        }
    }
}

float Spline::Length() const {
    if (m_Dirty) BuildTable();
    return m_Samples.empty() ? 0 : m_Samples.back().distance;
}

Vector3 Spline::EvaluateLocal(float percent) const {
    if (m_Anchors.empty()) return {};
    if (m_Anchors.size() == 1 || percent <= 0) return m_Anchors.front().position;
    if (percent >= 1) return m_Anchors.back().position;
    if (m_Dirty) BuildTable();
    const float total = m_Samples.back().distance;
    // When all samples coincide the target would be 0, the search would stop at the first sample,
    // and there would be none before it to interpolate from.
    if (total <= 0) return m_Anchors.front().position;
    // Example: anchors at x = 0 and x = 8 with zero tangents have length 8, so 0.25 asks for
    // distance 2. That falls between samples 20 and 21, giving t of about 0.326 and x of about 2;
    // using t = 0.25 directly would give x = 1.25.
    const float target = percent * total;
    const auto it = std::lower_bound(m_Samples.begin(), m_Samples.end(), target,
                                     [](const Sample& s, float d) { return s.distance < d; });
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);  // target > 0 = first distance, so it is past the first sample
    const float span = hi.distance - lo.distance;
    const float f = span > 0 ? (target - lo.distance) / span : 0;
    // Within one sample step t maps to distance almost linearly.
    const float loT = lo.segment == hi.segment ? lo.t : 0;
    // If lo closes the previous segment its t is 1, which is the same point as t = 0 of hi's
    // segment, hence loT restarts at 0.
    return SegmentPoint(hi.segment, loT + (hi.t - loT) * f);
}

Vector3 Spline::Evaluate(float percent) const {
    const Vector3 local = EvaluateLocal(percent);
    const Node& node = GetNode();
    const Vector2 p = node.LocalToWorld(local.XY());
    return {p.x, p.y, node.Position().z + local.z};
}

}  // namespace Korvath::Engine
