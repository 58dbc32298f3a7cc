#include "engine/spline/SplineMove.h"

#include "engine/scene/Node.h"

namespace Korvath::Engine {

TweenHandle DOSpline(TweenManager& tweens, Node& mover, const Spline& spline, float duration, Ease ease) {
    NodeHandle moverHandle = mover.Handle();
    NodeHandle splineNode = spline.GetNode().Handle();
    const Spline* path = &spline;
    TweenBinding binding{
        .get = []() -> TweenValue { return 0.0f; },
        .set = [moverHandle, splineNode, path](const TweenValue& v) {
            // The spline lives on its node: once that is gone, the mover stays put.
            if (splineNode && moverHandle) moverHandle->SetPosition(path->Evaluate(std::get<float>(v)));
        },
        .target = moverHandle,
    };
    return tweens.Create(std::move(binding), 1.0f, {.duration = duration, .ease = ease}, 0.0f);
}

}  // namespace Korvath::Engine
