// The curve of the player's jump, on a node of the tower scene beside its
// Spline (at least three anchors). Each jump reshapes it from where the player
// stands to where he lands: the apex lies m_XPercent of the way across, at
// m_YPercent of the horizontal distance above the landing point, its tangents
// reaching back and forward by m_CenterInPercent and m_CenterOutPercent.
//
//   { "type": "SplinePath", "xPercent": 0.5, "yPercent": 0.5, "zPercent": 0.5,
//     "centerInPercent": 0.5, "centerOutPercent": 0.5 }
#pragma once

#include "framework/template/TemplateContext.h"

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

namespace Korvath {

class SplinePath : public Engine::Component {
public:
    void Read(const nlohmann::json& fields, Framework::TemplateContext& context);

    // The spline reshaped from begin to end (world positions); null without a
    // spline, unchanged when it has fewer than three anchors.
    [[nodiscard]] Engine::Spline* GetTrackLine(const Engine::Vector3& begin, const Engine::Vector3& end);

private:
    float m_XPercent = 0.5f;
    float m_YPercent = 0.5f;
    float m_ZPercent = 0.5f;
    float m_CenterInPercent = 0.5f;
    float m_CenterOutPercent = 0.5f;
};

}  // namespace Korvath
