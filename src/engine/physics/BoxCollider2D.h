// A box collider: size and offset in the node's local units (scaled by the
// node's world scale). It belongs to the nearest active Rigidbody2D on its node
// or above it; with none it is a static collider of its own. A trigger reports
// overlaps and never pushes. The collider's layer and tag are its node's. Its
// place on its body is fixed when it joins the body or changes size, offset or
// scale; moving a collider's own node under its body's node does not move it.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace Korvath::Engine {

class PhysicsWorld;
class Rigidbody2D;

class BoxCollider2D : public Component {
public:
    explicit BoxCollider2D(PhysicsWorld& world, Vector2 size = {1, 1}, Vector2 offset = {}, bool isTrigger = false)
        : m_World(world), m_Size(size), m_Offset(offset), m_IsTrigger(isTrigger) {}
    ~BoxCollider2D() override;

    [[nodiscard]] Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);
    [[nodiscard]] Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    [[nodiscard]] bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool isTrigger);

    // The body this collider moves with, or null for a static collider.
    [[nodiscard]] Rigidbody2D* AttachedRigidbody() const;
    // World-space bounds as of the last step (or the last query).
    [[nodiscard]] Rect Bounds() const;

    // Reads "size" and "offset" ([x, y]) and "isTrigger"; absent fields keep
    // their values. Returns the problem with the first bad field, if any.
    [[nodiscard]] std::optional<std::string> ReadFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Changed();

    PhysicsWorld& m_World;
    Vector2 m_Size;
    Vector2 m_Offset;
    bool m_IsTrigger;
    int m_ColliderId = 0;
};

}  // namespace Korvath::Engine
