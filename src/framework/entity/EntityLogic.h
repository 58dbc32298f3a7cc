// Base of every entity's behaviour. The entity manager creates one logic per
// instance and keeps it while the instance is pooled: OnInit runs once per
// instance, every show after that gets the new user data in OnShow, and a logic
// must take its state from that data and undo its own changes in OnHide. Keep the
// entity id, not the pointer: a hidden logic may be shown again as another entity.
#pragma once

#include "engine/scene/Node.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class EntityManager;

class EntityLogic {
public:
    virtual ~EntityLogic() = default;

    [[nodiscard]] int Id() const { return m_Id; }
    [[nodiscard]] const std::string& AssetName() const { return m_AssetName; }
    [[nodiscard]] const std::string& GroupName() const { return m_GroupName; }
    [[nodiscard]] Engine::Node& CachedNode() const { return *m_Node; }
    [[nodiscard]] bool Visible() const { return m_Visible; }
    [[nodiscard]] const std::string& Name() const { return m_Node->Name(); }
    void SetName(std::string name) { m_Node->SetName(std::move(name)); }
    // True: on hide the manager puts every node of the instance back on the layer
    // its root had when the instance was created.
    [[nodiscard]] virtual bool RestoreLayer() const { return true; }

protected:
    virtual void OnInit(const std::any& /*userData*/) {}
    // The instance went back to the pool after its hide.
    virtual void OnRecycle() {}
    virtual void OnShow(const std::any& /*userData*/) {}
    virtual void OnHide(bool /*isShutdown*/, const std::any& /*userData*/) {}
    // This entity got (lost) a child.
    virtual void OnAttached(EntityLogic& /*child*/, const std::string& /*parentPath*/, const std::any& /*userData*/) {}
    virtual void OnDetached(EntityLogic& /*child*/, const std::any& /*userData*/) {}
    // This entity was attached to (detached from) a parent.
    virtual void OnAttachTo(EntityLogic& /*parent*/, const std::string& /*parentPath*/, const std::any& /*userData*/) {}
    virtual void OnDetachFrom(EntityLogic& /*parent*/, const std::any& /*userData*/) {}
    virtual void OnUpdate(float /*elapsed*/, float /*realElapsed*/) {}

private:
    friend class EntityManager;
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_GroupName;
    Engine::Node* m_Node = nullptr;
    bool m_Visible = false;
};

}  // namespace Korvath::Framework
