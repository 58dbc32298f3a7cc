// An axis-aligned box in world units, given by its centre and half size.
#pragma once

#include "engine/core/Math.h"

namespace Korvath {

struct Bounds {
    Engine::Vector3 center;
    Engine::Vector3 extents;

    static Bounds FromCenterSize(const Engine::Vector3& center, const Engine::Vector3& size) { return {center, size / 2}; }
    [[nodiscard]] Engine::Vector3 Min() const { return center - extents; }
    [[nodiscard]] Engine::Vector3 Max() const { return center + extents; }
    [[nodiscard]] Engine::Vector3 Size() const { return extents * 2; }
    bool operator==(const Bounds&) const = default;
};

}  // namespace Korvath
