// Named physics layers and which of them collide. A node's Layer() is one of
// these numbers (0..31); a LayerMask has bit n set for layer n. Layer 0 is
// "Default". Every pair collides until told otherwise; the matrix can change
// at run time (the world re-filters existing contacts before its next step).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Korvath::Engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
inline constexpr int LayerCount = 32;

class PhysicsLayers {
public:
    PhysicsLayers();

    // Gives the name a layer number: its existing one, or the lowest free one;
    // -1 once all 32 are taken.
    int Define(std::string_view name);
    // -1 for a name never defined.
    [[nodiscard]] int NameToLayer(std::string_view name) const;
    [[nodiscard]] const std::string& LayerToName(int layer) const;
    // Mask of the named layers; unknown names are left out.
    [[nodiscard]] LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    void SetCollision(int a, int b, bool collide);
    [[nodiscard]] bool Collides(int a, int b) const;
    // The layers that layer collides with.
    [[nodiscard]] LayerMask CollisionMask(int layer) const;
    // Grows on every matrix change, so the world knows to re-filter.
    [[nodiscard]] std::uint64_t Version() const { return m_Version; }

    [[nodiscard]] static constexpr LayerMask Bit(int layer) { return LayerMask{1} << layer; }

private:
    std::array<std::string, LayerCount> m_Names;
    std::array<LayerMask, LayerCount> m_Matrix;
    std::uint64_t m_Version = 0;
};

}  // namespace Korvath::Engine
