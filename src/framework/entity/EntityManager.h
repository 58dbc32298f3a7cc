// Shows, hides, attaches and pools entities. A show is answered on a later frame
// (the template is loaded and instantiated, or a pooled instance of the same
// asset and logic type is taken), then OnShow runs and ShowEntitySuccess is fired;
// a hide while the show is still loading cancels it (no success event).
// Entity nodes live under Root(), one child node per group; an attached entity's
// node sits under the named node of its parent, and hiding a parent hides its
// children first. Hidden instances wait in their group's pool, deactivated, up to
// the group's capacity.
#pragma once

#include "framework/entity/EntityLogicType.h"
#include "framework/event/EventManager.h"
#include "framework/template/TemplateManager.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Framework {

class EntityManager {
public:
    EntityManager(TemplateManager& templates, EventManager& events);
    ~EntityManager();

    bool AddEntityGroup(const std::string& name, int instanceCapacity = 16);
    [[nodiscard]] bool HasEntityGroup(const std::string& name) const { return m_Groups.contains(name); }
    // Hidden instances waiting in the group's pool.
    [[nodiscard]] int PooledCount(const std::string& groupName) const;

    // Logic types shown by name.
    void RegisterLogic(EntityLogicType type);
    // False (with an error logged) when the id is already shown or loading, or the
    // logic name is unknown; a missing group fails through the failure event.
    bool ShowEntity(int entityId, const EntityLogicType& type, const std::string& assetName,
                    const std::string& groupName, int priority, std::any userData = {});
    bool ShowEntity(int entityId, const std::string& logicName, const std::string& assetName,
                    const std::string& groupName, int priority, std::any userData = {});
    template <typename T>
    bool ShowEntity(int entityId, const std::string& assetName, const std::string& groupName, int priority, std::any userData = {}) {
        return ShowEntity(entityId, EntityLogicType::Of<T>(), assetName, groupName, priority, std::move(userData));
    }

    void HideEntity(int entityId, const std::any& userData = {});
    void HideEntity(const EntityLogic& logic, const std::any& userData = {}) { HideEntity(logic.Id(), userData); }
    void HideAllLoadedEntities(const std::any& userData = {});
    void HideAllLoadingEntities();

    // Attaches child under parent's node at parentPath ("" = the parent's root).
    bool AttachEntity(int childId, int parentId, const std::string& parentPath = {}, const std::any& userData = {});
    void DetachEntity(int childId, const std::any& userData = {});

    [[nodiscard]] EntityLogic* GetEntity(int entityId) const;
    // The shown entity of that id when its logic is a T; null when it is gone, still
    // loading, or of another kind (an id kept across frames may name anything by then).
    template <typename T>
    [[nodiscard]] T* Find(int entityId) const {
        return entityId == 0 ? nullptr : dynamic_cast<T*>(GetEntity(entityId));
    }
    [[nodiscard]] bool HasEntity(int entityId) const { return Find(entityId) != nullptr; }
    [[nodiscard]] bool IsLoadingEntity(int entityId) const { return m_Loading.contains(entityId); }
    [[nodiscard]] EntityLogic* GetParentEntity(int childId) const;
    [[nodiscard]] std::vector<EntityLogic*> GetChildEntities(int parentId) const;
    [[nodiscard]] std::vector<EntityLogic*> GetEntities(const std::string& assetName) const;
    [[nodiscard]] int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    [[nodiscard]] int LoadingCount() const { return static_cast<int>(m_Loading.size()); }
    [[nodiscard]] Engine::Node& Root() const { return *m_Root; }

    // An asleep entity is passed over by Update (its OnUpdate is not called) until
    // woken; for an owner that knows its updates would change nothing. Wake tells
    // how many updates were passed over and the elapsed time of the last of them,
    // so the owner can stand where those updates would have left it.
    struct Slept {
        int updates = 0;
        float lastElapsed = 0;
    };
    void Sleep(int entityId);
    Slept Wake(int entityId);

    void Update(float elapsed, float realElapsed);
    // Hides everything with isShutdown = true and frees every instance.
    void Shutdown();

private:
    struct Instance {
        std::unique_ptr<EntityLogic> logic;
        std::string poolKey;
        int originalLayer = 0;
        int parentId = 0;
        std::vector<int> children;
        bool shown = false;  // in m_Entities
        bool asleep = false;
        Slept slept;
    };
    struct Group {
        Engine::Node* node = nullptr;
        int capacity = 0;
        std::vector<std::unique_ptr<Instance>> pool;  // oldest first
    };
    struct Loading {
        int serial = 0;
        EntityLogicType type;
        std::string assetName;
        std::string groupName;
        std::any userData;
        std::unique_ptr<Instance> pooled;  // set when the show reuses a pooled instance
    };

    void Complete(int entityId, int serial, TemplateResult result);
    void Activate(int entityId, std::unique_ptr<Instance> instance, Loading& loading);
    void Fail(int entityId, const std::string& assetName, const std::string& groupName, const std::string& error, std::any userData);
    void Hide(int entityId, bool isShutdown, const std::any& userData);
    void Recycle(Group& group, std::unique_ptr<Instance> instance);
    void Detach(Instance& child, const std::any& userData);
    [[nodiscard]] Instance* Find(int entityId) const;
    void FreeEvicted();

    TemplateManager& m_Templates;
    EventManager& m_Events;
    std::unique_ptr<Engine::Node> m_Root;
    std::map<std::string, Group> m_Groups;
    std::map<std::string, EntityLogicType> m_LogicTypes;
    std::map<int, std::unique_ptr<Instance>> m_Entities;
    // The shown instances in id order, beside their owners: looked up and walked
    // every frame, where a flat list beats the map's nodes.
    std::vector<std::pair<int, Instance*>> m_Shown;
    static bool ById(const std::pair<int, Instance*>& entry, int id) { return entry.first < id; }
    std::map<int, Loading> m_Loading;
    std::vector<std::pair<int, Instance*>> m_Updating;
    std::vector<int> m_FromPool;  // ids whose pooled instance is handed over in Update
    // Instances pushed out of a full pool, freed in the next Update: the logic may be
    // hiding itself from one of its own hooks.
    std::vector<std::unique_ptr<Instance>> m_Evicted;
    int m_NextSerial = 1;
};

}  // namespace Korvath::Framework
