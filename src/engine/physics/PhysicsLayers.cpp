/*
 * Maps layer names to numbers and holds one collision mask per layer. An empty name marks a free
 * slot, and the matrix is kept symmetric so the order of a pair does not matter.
 */
#include "engine/physics/PhysicsLayers.h"

#include <cassert>

namespace Korvath::Engine {

PhysicsLayers::PhysicsLayers() {
    m_Matrix.fill(AllLayers);
    m_Names[0] = "Default";
}

int PhysicsLayers::Define(std::string_view name) {
    assert(!name.empty());
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    for (int i = 0; i < LayerCount; ++i) {
        if (m_Names[i].empty()) {
            m_Names[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    for (int i = 0; i < LayerCount; ++i)
        if (!m_Names[i].empty() && m_Names[i] == name) return i;
    return -1;
}

// An out-of-range number yields a static empty string, so the returned reference stays valid.
const std::string& PhysicsLayers::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < LayerCount ? m_Names[layer] : none;
}

// Layers 0 and 3 give binary 1001, which is 9.
LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    for (std::string_view name : names)
        if (const int layer = NameToLayer(name); layer >= 0) mask |= Bit(layer);
    return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
    assert(a >= 0 && a < LayerCount && b >= 0 && b < LayerCount);
    if (collide) {
        // Both rows change together: turning off 2 and 5 clears bit 5 in row 2 and bit 2 in row 5.
        m_Matrix[a] |= Bit(b);
        m_Matrix[b] |= Bit(a);
    } else {
        m_Matrix[a] &= ~Bit(b);
        m_Matrix[b] &= ~Bit(a);
    }
    // Counts calls, even those that set what was already set.
    ++m_Version;
}

bool PhysicsLayers::Collides(int a, int b) const { return (CollisionMask(a) & Bit(b)) != 0; }

LayerMask PhysicsLayers::CollisionMask(int layer) const {
    return layer >= 0 && layer < LayerCount ? m_Matrix[layer] : 0;
}

}  // namespace Korvath::Engine
