// The scene graph: named nodes with a local transform, an active flag, children
// and components. Parents own their children. Code that keeps a node across
// frames holds a NodeHandle, which notices when the node has been destroyed.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Affine2D.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Korvath::Engine {

class Node;

// A weak reference to a node; Get() answers nullptr once the node is gone.
class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(Node* node);
    [[nodiscard]] Node* Get() const { return m_Alive.expired() ? nullptr : m_Node; }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    Node* operator->() const { return Get(); }

private:
    Node* m_Node = nullptr;
    std::weak_ptr<void> m_Alive;
};

class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity
    [[nodiscard]] const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    [[nodiscard]] int Layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    [[nodiscard]] NodeHandle Handle() { return NodeHandle(this); }

    // --- hierarchy
    [[nodiscard]] Node* Parent() const { return m_Parent; }
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& Children() const { return m_Children; }
    [[nodiscard]] std::size_t ChildCount() const { return m_Children.size(); }
    [[nodiscard]] Node* Child(std::size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    Node& AddChild(std::unique_ptr<Node> child, bool keepWorldTransform = false);
    Node& CreateChild(std::string name);
    // Takes this node out of its parent; the caller now owns it.
    std::unique_ptr<Node> Detach();
    // Moves this node under newParent (or makes it a root owned by the caller when null).
    std::unique_ptr<Node> SetParent(Node* newParent, bool keepWorldTransform = false);
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // "A/B/C" below this node; "" is this node. Inactive nodes are found too.
    [[nodiscard]] Node* Find(std::string_view path) const;
    // First descendant (depth first, this node excluded) with that name.
    [[nodiscard]] Node* FindDeep(std::string_view name) const;
    // Path from the root, for error messages: "Root/Arena/Slot0".
    [[nodiscard]] std::string Path() const;
    [[nodiscard]] bool IsDescendantOf(const Node& other) const;

    // --- activity
    [[nodiscard]] bool ActiveSelf() const { return m_Active; }
    // Kept until this node or one above it is switched or moved to another parent.
    [[nodiscard]] bool ActiveInHierarchy() const {
        if (m_HierarchyStale) ComposeHierarchy();
        return m_ActiveInHierarchy;
    }
    // The node at the top of this one's tree (this node when it has no parent).
    [[nodiscard]] const Node& HierarchyRoot() const {
        if (m_HierarchyStale) ComposeHierarchy();
        return *m_HierarchyRoot;
    }
    // Moves whenever this node or one above it is switched or moved to another
    // parent: what was found out from its activity and tree top holds while it
    // stands still.
    [[nodiscard]] std::uint64_t HierarchyVersion() const { return m_HierarchyVersion; }
    void SetActive(bool active);

    // --- transform
    [[nodiscard]] const Vector3& LocalPosition() const { return m_LocalPosition; }
    [[nodiscard]] const Quaternion& LocalRotation() const { return m_LocalRotation; }
    [[nodiscard]] const Vector3& LocalScale() const { return m_LocalScale; }
    [[nodiscard]] float LocalEulerZ() const { return m_LocalRotation.EulerZ(); }
    void SetLocalPosition(const Vector3& p) {
        m_LocalPosition = p;
        MoveWorld();
    }
    void SetLocalRotation(const Quaternion& q) {
        m_LocalRotation = q;
        MoveWorld();
    }
    void SetLocalEulerZ(float degrees) { SetLocalRotation(Quaternion::FromEulerZ(degrees)); }
    void SetLocalScale(const Vector3& s) {
        m_LocalScale = s;
        MoveWorld();
    }

    [[nodiscard]] Affine2D LocalMatrix() const;
    // Kept from the last read until this node or one above it moves: walkers read
    // their place many times a frame, and most parts never move between frames.
    [[nodiscard]] Affine2D WorldMatrix() const {
        if (m_WorldStale) ComposeWorld();
        return m_World;
    }
    // World position keeps z as the sum of local z values (used for depth sorting only).
    [[nodiscard]] Vector3 Position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] float EulerZ() const;
    // The z of Position() alone: the sum of local z values up the tree.
    [[nodiscard]] float WorldZ() const;
    void SetEulerZ(float worldDegrees);
    // Product of scales up the tree (sign carries the mirror).
    [[nodiscard]] Vector3 LossyScale() const;
    [[nodiscard]] Vector2 LocalToWorld(Vector2 local) const { return WorldMatrix().Apply(local); }
    // The inverse is kept with the world matrix: every step of a walker asks its parent.
    [[nodiscard]] Vector2 WorldToLocal(Vector2 world) const {
        if (m_WorldStale) ComposeWorld();
        if (m_InverseStale) {
            m_WorldInverse = m_World.Inverse();
            m_InverseStale = false;
        }
        return m_WorldInverse.Apply(world);
    }

    // --- components
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static_cast<Component&>(ref).m_TypeId = ComponentType::Of<T>();
        AttachComponent(std::move(owned));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);
    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : m_Children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : m_Components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        for (auto& child : m_Children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Node* n = this; n != nullptr; n = n->m_Parent)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    void RemoveComponent(Component& component);

    // Visits this node and every descendant, depth first, parents before children.
    template <typename F>
    void Visit(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->Visit(f);
    }

private:
    // A stale node has stale descendants (a child's world is composed from its
    // parent's), so marking stops at the first node already marked.
    void MoveWorld() {
        if (!m_WorldStale) MarkWorldStale();
    }
    void MarkWorldStale();
    void ComposeWorld() const;
    void MarkHierarchyStale();
    void ComposeHierarchy() const;
    void PropagateActive(bool wasActive);
    void NotifyActive(bool active);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    Node* m_Parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    bool m_Active = true;
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale{1, 1, 1};
    mutable Affine2D m_World;
    mutable float m_WorldZ = 0;
    mutable Affine2D m_WorldInverse;
    mutable bool m_InverseStale = true;
    mutable bool m_WorldStale = true;
    mutable const Node* m_HierarchyRoot = nullptr;
    mutable bool m_ActiveInHierarchy = true;
    mutable bool m_HierarchyStale = true;
    std::uint64_t m_HierarchyVersion = 0;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);

    friend class NodeHandle;
};

}  // namespace Korvath::Engine
