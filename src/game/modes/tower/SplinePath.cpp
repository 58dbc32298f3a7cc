/*
 * Reshapes the authored spline for one jump by moving its first, second and last anchors and the
 * second one's tangents. The result is the node's own spline, so a later call changes the same
 * curve.
 */
#include "game/modes/tower/SplinePath.h"

#include "game/util/TemplateFields.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace Korvath {

void SplinePath::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    TemplateFields::ReadNumber(fields, context, "xPercent", m_XPercent);
    TemplateFields::ReadNumber(fields, context, "yPercent", m_YPercent);
    TemplateFields::ReadNumber(fields, context, "zPercent", m_ZPercent);
    TemplateFields::ReadNumber(fields, context, "centerInPercent", m_CenterInPercent);
    TemplateFields::ReadNumber(fields, context, "centerOutPercent", m_CenterOutPercent);
}

Engine::Spline* SplinePath::GetTrackLine(const Engine::Vector3& begin, const Engine::Vector3& end) {
    // The spline sits beside this component on the same node; either may be authored first.
    Engine::Spline* spline = GetNode().GetComponent<Engine::Spline>();
    if (spline == nullptr || spline->AnchorCount() < 3) return spline;
    spline->SetAnchorWorldPosition(0, begin);
    // With the default percentages, a jump from (0, 0) to (4, 2) has its apex at x = 2 and y = 2 +
    // 4 * 0.5 = 4.
    const Engine::Vector3 apex{begin.x + (end.x - begin.x) * m_XPercent, end.y + std::abs(begin.x - end.x) * m_YPercent,
                               begin.z + (end.z - begin.z) * m_ZPercent};
    spline->SetAnchorWorldPosition(1, apex);
    // Both tangents have no y part, so the curve passes level through the apex. In that example
    // they are -1 and 1 in x.
    spline->SetInTangent(1, {m_CenterInPercent * (begin.x - apex.x), 0, 0});
    spline->SetOutTangent(1, {m_CenterOutPercent * (end.x - apex.x), 0, 0});
    // Indexed from the count, so any anchors between the apex and the last keep their authored
    // places.
    spline->SetAnchorWorldPosition(spline->AnchorCount() - 1, end);
    return spline;
}

}  // namespace Korvath
