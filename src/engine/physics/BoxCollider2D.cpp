/*
 * Holds a box's size, offset and trigger flag and keeps the physics world told about them.
 * Enabling registers the collider and stores its id, disabling gives the id back, and the setters
 * only mark the record dirty, so the fixture is rebuilt at the world's next sync. An id of 0 means
 * not registered, which turns repeated enable or disable calls into no-ops.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Korvath::Engine {

namespace {

// A missing key is not an error and leaves out as it was; only a present but malformed value
// returns a message.
std::optional<std::string> ReadVector(const nlohmann::json& fields, const char* key, Vector2& out) {
    const auto it = fields.find(key);
    if (it == fields.end()) return std::nullopt;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::string(key) + " must be [x, y], not " + it->dump();
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return std::nullopt;
}

}  // namespace

// Leaves no record in the world pointing at a destroyed collider.
BoxCollider2D::~BoxCollider2D() { OnDestroy(); }

void BoxCollider2D::OnEnable() {
    if (m_ColliderId == 0) m_ColliderId = m_World.Internals().AddCollider(*this);
}

void BoxCollider2D::OnDisable() {
    if (m_ColliderId == 0) return;
    m_World.Internals().RemoveCollider(m_ColliderId);
    m_ColliderId = 0;
}

void BoxCollider2D::OnDestroy() { OnDisable(); }

void BoxCollider2D::Changed() {
    if (m_ColliderId != 0) m_World.Internals().MarkDirty(m_ColliderId);
}

void BoxCollider2D::SetSize(Vector2 size) {
    m_Size = size;
    Changed();
}

void BoxCollider2D::SetOffset(Vector2 offset) {
    m_Offset = offset;
    Changed();
}

void BoxCollider2D::SetTrigger(bool isTrigger) {
    m_IsTrigger = isTrigger;
    Changed();
}

Rigidbody2D* BoxCollider2D::AttachedRigidbody() const { return FindAttachedRigidbody(*this); }

Rect BoxCollider2D::Bounds() const {
    const Node& node = GetNode();
    const Vector2 h = m_Size * 0.5f;
    const Vector2 corners[4] = {node.LocalToWorld(m_Offset + Vector2{-h.x, -h.y}),
                                node.LocalToWorld(m_Offset + Vector2{h.x, -h.y}),
                                node.LocalToWorld(m_Offset + Vector2{h.x, h.y}),
                                node.LocalToWorld(m_Offset + Vector2{-h.x, h.y})};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<std::string> BoxCollider2D::ReadFields(const nlohmann::json& fields) {
    if (!fields.is_object()) return "box collider fields must be an object";
    // Fields are read into copies and stored together at the end, so an error in a later field
    // leaves the collider unchanged.
    Vector2 size = m_Size;
    Vector2 offset = m_Offset;
    bool trigger = m_IsTrigger;
    if (auto e = ReadVector(fields, "size", size)) return e;
    // Zero passes; the world gives such a box a minimum thickness when it builds the fixture.
    if (size.x < 0 || size.y < 0) return "size must not be negative";
    if (auto e = ReadVector(fields, "offset", offset)) return e;
    if (const auto it = fields.find("isTrigger"); it != fields.end()) {
        if (!it->is_boolean()) return "isTrigger must be true or false, not " + it->dump();
        trigger = it->get<bool>();
    }
    m_Size = size;
    m_Offset = offset;
    m_IsTrigger = trigger;
    Changed();
    return std::nullopt;
}

}  // namespace Korvath::Engine
