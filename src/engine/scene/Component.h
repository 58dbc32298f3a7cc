// Base of everything attached to a node: renderers, colliders, animators, UI
// elements and the game's authored components. A component lives exactly as long
// as its node and is told when the node becomes active or inactive in the tree.
#pragma once

#include "engine/scene/ComponentType.h"

#include <string_view>

namespace Korvath::Engine {

class Node;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] Node& GetNode() const { return *m_Node; }
    [[nodiscard]] bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;
    // The id of this component's own class; 0 until it has joined a node.
    [[nodiscard]] ComponentTypeId TypeId() const { return m_TypeId; }
    // This component as a T (its class, a base or an interface of it), else null.
    template <typename T>
    [[nodiscard]] T* As() { return ComponentType::Cast<T>(this); }
    template <typename T>
    [[nodiscard]] const T* As() const { return ComponentType::Cast<T>(this); }

protected:
    // Called once, right after the component has been added to its node.
    virtual void OnAttach() {}
    // Called when IsActiveAndEnabled() changes.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Called before the node (and so the component) is destroyed.
    virtual void OnDestroy() {}

private:
    friend class Node;
    Node* m_Node = nullptr;
    ComponentTypeId m_TypeId = 0;
    bool m_Enabled = true;
};

template <typename T>
T* ComponentType::Cast(Component* component) {
    if (component == nullptr) return nullptr;
    if (component->TypeId() == 0) return dynamic_cast<T*>(component);
    std::int32_t& slot = Slot(component->TypeId(), Of<T>());
    if (slot == Unknown) {
        T* cast = dynamic_cast<T*>(component);
        slot = cast == nullptr ? NotOne
                               : static_cast<std::int32_t>(reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component));
        return cast;
    }
    return slot == NotOne ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot);
}

}  // namespace Korvath::Engine
