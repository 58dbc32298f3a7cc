/*
 * Keeps a tree of nodes whose world transform and effective activity are worked out on demand.
 * Changing a transform, an active flag or a parent marks the node and what hangs below it stale;
 * the next read composes it from its parent, which composes itself first. Changes of activity or
 * parent read the effective state beforehand and compare it afterwards, so components are called
 * when it flips. Ownership travels as a unique_ptr from Detach to AddChild.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace Korvath::Engine {

NodeHandle::NodeHandle(Node* node) : m_Node(node) {
    // The node's m_Alive token goes with its members, after the body of ~Node, so a handle still
    // resolves during OnDestroy.
    if (node != nullptr) m_Alive = node->m_Alive;
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    const bool was = IsActiveAndEnabled();
    m_Enabled = enabled;
    const bool now = IsActiveAndEnabled();
    // On an inactive node both readings are false, so the flag changes without a callback.
    if (was != now) now ? OnEnable() : OnDisable();
}

bool Component::IsActiveAndEnabled() const { return m_Enabled && m_Node != nullptr && m_Node->ActiveInHierarchy(); }

Node::Node(std::string name) : m_Name(std::move(name)) {}

Node::~Node() {
    // Children go first so that a child component never outlives its parent's.
    while (!m_Children.empty()) m_Children.pop_back();
    // Every component is told before the first is freed, so OnDestroy can still reach the others
    // on this node; the children are already gone.
    for (auto& c : m_Components) c->OnDestroy();
    m_Components.clear();
}

Node& Node::AddChild(std::unique_ptr<Node> child, bool keepWorldTransform) {
    assert(child && child->m_Parent == nullptr);
    // Read before linking, while the child's own flag alone decides. The read also clears its
    // stale mark, without which MarkHierarchyStale below would return early and leave the version
    // unmoved.
    const bool wasActive = child->ActiveInHierarchy();
    Vector3 worldPos;
    float worldRot = 0;
    Vector3 worldScale;
    if (keepWorldTransform) {
        worldPos = child->Position();
        worldRot = child->EulerZ();
        worldScale = child->LossyScale();
    }
    child->m_Parent = this;
    child->MoveWorld();
    child->MarkHierarchyStale();
    Node& ref = *child;
    m_Children.push_back(std::move(child));
    if (keepWorldTransform) {
        ref.SetPosition(worldPos);
        ref.SetEulerZ(worldRot);
        // Divides out the parent's scale: a world scale of 6 under a parent of 2 becomes a local
        // 3. A zero parent axis gives 0 instead of a division by zero.
        const Vector3 ps = LossyScale();
        ref.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0});
    }
    // Comes last so that OnEnable already sees the final transform.
    ref.PropagateActive(wasActive);
    return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::Detach() {
    if (m_Parent == nullptr) return nullptr;
    const bool wasActive = ActiveInHierarchy();
    auto& siblings = m_Parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    assert(it != siblings.end());
    // Ownership is taken out before the erase, which would otherwise destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_Parent = nullptr;
    MoveWorld();
    MarkHierarchyStale();
    // The node is now a root, so one that is switched on but sat under an inactive parent gets
    // OnEnable here.
    PropagateActive(wasActive);
    return self;
}

std::unique_ptr<Node> Node::SetParent(Node* newParent, bool keepWorldTransform) {
    if (newParent == m_Parent) return nullptr;
    Vector3 worldPos = Position();
    float worldRot = EulerZ();
    Vector3 worldScale = LossyScale();
    std::unique_ptr<Node> self = m_Parent ? Detach() : nullptr;
    // Without a parent, local values are world values, so AddChild reads these back as the world
    // placement and converts them for the new parent.
    if (keepWorldTransform) {
        SetLocalPosition(worldPos);
        SetLocalEulerZ(worldRot);
        SetLocalScale(worldScale);
    }
    if (newParent == nullptr) return self;
    assert(self && "a root node must be moved with AddChild by its owner");
    newParent->AddChild(std::move(self), keepWorldTransform);
    return nullptr;
}

int Node::SiblingIndex() const {
    if (m_Parent == nullptr) return 0;
    auto& s = m_Parent->m_Children;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (m_Parent == nullptr) return;
    auto& s = m_Parent->m_Children;
    const int from = SiblingIndex();
    // This is the position after the removal: moving A to 2 in A B C D gives B C A D. An index of
    // 9 there is clamped to 3.
    const int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()) - 1);
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same node as "A/B".
        if (part.empty()) continue;
        const Node* next = nullptr;
        // The first child of that name is final: when the rest of the path is not below it, a
        // later namesake is not tried.
        for (auto& c : current->m_Children) {
            if (c->m_Name == part) { next = c.get(); break; }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Node*>(current);
}

Node* Node::FindDeep(std::string_view name) const {
    for (auto& c : m_Children) {
        if (c->m_Name == name) return c.get();
        if (Node* n = c->FindDeep(name)) return n;
    }
    return nullptr;
}

std::string Node::Path() const { return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name; }

bool Node::IsDescendantOf(const Node& other) const {
    for (const Node* n = m_Parent; n != nullptr; n = n->m_Parent)
        if (n == &other) return true;
    return false;
}

void Node::MarkHierarchyStale() {
    // A stale node has stale descendants, as with the world transform.
    if (m_HierarchyStale) return;
    m_HierarchyStale = true;
    // Composed since the last change (reading it composes it), so every change
    // after a read moves the version.
    ++m_HierarchyVersion;
    for (const auto& child : m_Children) child->MarkHierarchyStale();
}

void Node::ComposeHierarchy() const {
    if (m_Parent) {
        m_ActiveInHierarchy = m_Active && m_Parent->ActiveInHierarchy();
        // Composes the parent even when m_Active is false and the line above skipped it. A fresh
        // node thus has fresh ancestors, which is what lets marking stop at a stale one.
        m_HierarchyRoot = &m_Parent->HierarchyRoot();
    } else {
        m_ActiveInHierarchy = m_Active;
        m_HierarchyRoot = this;
    }
    m_HierarchyStale = false;
}

void Node::SetActive(bool active) {
    if (m_Active == active) return;
    const bool was = ActiveInHierarchy();
    m_Active = active;
    MarkHierarchyStale();
    PropagateActive(was);
}

void Node::PropagateActive(bool wasActive) {
    const bool now = ActiveInHierarchy();
    if (now != wasActive) NotifyActive(now);
}

void Node::NotifyActive(bool active) {
    // Walks by index, since a handler that attaches a component may reallocate the vector.
    for (std::size_t i = 0; i < m_Components.size(); ++i) {
        Component& c = *m_Components[i];
        if (!c.m_Enabled) continue;
        active ? c.OnEnable() : c.OnDisable();
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i) {
        // A child that is itself switched off was inactive before and stays so, hence its subtree
        // is left out.
        if (m_Children[i]->m_Active) m_Children[i]->NotifyActive(active);
    }
}

Affine2D Node::LocalMatrix() const {
    return Affine2D::FromTRS(m_LocalPosition.XY(), m_LocalRotation, {m_LocalScale.x, m_LocalScale.y});
}

void Node::MarkWorldStale() {
    m_WorldStale = true;
    for (const auto& child : m_Children) child->MoveWorld();
}

void Node::ComposeWorld() const {
    m_InverseStale = true;
    if (m_Parent) {
        m_World = m_Parent->WorldMatrix() * LocalMatrix();
        // Depth is added outside the matrix, so scale does not touch it: 5 above and 2 here give
        // 7.
        m_WorldZ = m_Parent->WorldZ() + m_LocalPosition.z;
    } else {
        m_World = LocalMatrix();
        m_WorldZ = m_LocalPosition.z;
    }
    m_WorldStale = false;
}

Vector3 Node::Position() const {
    if (!m_Parent) return m_LocalPosition;
    const Vector2 p = m_Parent->WorldMatrix().Apply(m_LocalPosition.XY());
    return {p.x, p.y, m_Parent->WorldZ() + m_LocalPosition.z};
}

void Node::SetPosition(const Vector3& world) {
    if (!m_Parent) {
        SetLocalPosition(world);
        return;
    }
    // A parent with a zero scale has no inverse; Inverse() then returns the identity and the world
    // x and y are stored as they are.
    const Vector2 p = m_Parent->WorldToLocal(world.XY());
    SetLocalPosition({p.x, p.y, world.z - m_Parent->WorldZ()});
}

float Node::WorldZ() const {
    if (m_WorldStale) ComposeWorld();
    return m_WorldZ;
}

float Node::EulerZ() const { return m_Parent ? m_Parent->EulerZ() + LocalEulerZ() : LocalEulerZ(); }

void Node::SetEulerZ(float worldDegrees) { SetLocalEulerZ(m_Parent ? worldDegrees - m_Parent->EulerZ() : worldDegrees); }

Vector3 Node::LossyScale() const { return m_Parent ? Vector3::Scale(m_Parent->LossyScale(), m_LocalScale) : m_LocalScale; }

Component& Node::AttachComponent(std::unique_ptr<Component> component) {
    assert(component && component->m_Node == nullptr);
    component->m_Node = this;
    Component& ref = *component;
    // AddComponent has already set the id; for a component handed in directly, typeid on the
    // reference yields its most-derived class.
    if (ref.m_TypeId == 0) ref.m_TypeId = ComponentType::IdOf(typeid(ref));
    m_Components.push_back(std::move(component));
    ref.OnAttach();
    // Tested after OnAttach, so a component that disables itself there is not enabled.
    if (ref.IsActiveAndEnabled()) ref.OnEnable();
    return ref;
}

void Node::RemoveComponent(Component& component) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(), [&](auto& p) { return p.get() == &component; });
    if (it == m_Components.end()) return;
    if (component.IsActiveAndEnabled()) component.OnDisable();
    component.OnDestroy();
    // Frees the component, so the caller's reference dangles from here on.
    m_Components.erase(it);
}

}  // namespace Korvath::Engine
