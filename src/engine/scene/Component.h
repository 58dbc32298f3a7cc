// Base of everything attached to a node: renderers, colliders, animators, UI
// elements and the game's authored components. A component lives exactly as long
// as its node and is told when the node becomes active or inactive in the tree.
#pragma once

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
    bool m_Enabled = true;
};

}  // namespace Korvath::Engine
