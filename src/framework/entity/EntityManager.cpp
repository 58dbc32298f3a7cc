/*
 * Moves each entity id from loading to shown and back to a pool. ShowEntity either reserves a
 * pooled instance for the next Update or asks the template manager for a new one, and both ways
 * end in Activate. Hide undoes that and gives the instance to Recycle, which may push older ones
 * into m_Evicted. Update frees those first, then activates the reserved instances, then runs the
 * OnUpdate hooks. m_Shown repeats m_Entities as a sorted flat list, so the two must change
 * together.
 */
#include "framework/entity/EntityManager.h"

#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace Korvath::Framework {

using Engine::Log;

EntityManager::EntityManager(TemplateManager& templates, EventManager& events)
    : m_Templates(templates), m_Events(events), m_Root(std::make_unique<Engine::Node>("Entity Instances")) {}

// After an explicit Shutdown this second run finds the maps and pools empty.
EntityManager::~EntityManager() { Shutdown(); }

bool EntityManager::AddEntityGroup(const std::string& name, int instanceCapacity) {
    if (name.empty() || m_Groups.contains(name)) return false;
    Group group;
    group.node = &m_Root->CreateChild("Entity Group - " + name);
    // A negative capacity becomes 0; Recycle then moves each hidden instance straight on to
    // m_Evicted and nothing is reused.
    group.capacity = std::max(0, instanceCapacity);
    m_Groups.emplace(name, std::move(group));
    return true;
}

int EntityManager::PooledCount(const std::string& groupName) const {
    const auto it = m_Groups.find(groupName);
    return it == m_Groups.end() ? 0 : static_cast<int>(it->second.pool.size());
}

void EntityManager::RegisterLogic(EntityLogicType type) {
    // The key needs its own copy, because type, name included, is moved in as the value.
    // Registering a name again replaces the earlier creator.
    std::string name = type.name;
    m_LogicTypes.insert_or_assign(std::move(name), std::move(type));
}

bool EntityManager::ShowEntity(int entityId, const std::string& logicName, const std::string& assetName,
                               const std::string& groupName, int priority, std::any userData) {
    const auto it = m_LogicTypes.find(logicName);
    if (it == m_LogicTypes.end()) {
        Log::Error("Entity logic type '{}' is not registered.", logicName);
        return false;
    }
    return ShowEntity(entityId, it->second, assetName, groupName, priority, std::move(userData));
}

bool EntityManager::ShowEntity(int entityId, const EntityLogicType& type, const std::string& assetName,
                               const std::string& groupName, int priority, std::any userData) {
    if (HasEntity(entityId) || IsLoadingEntity(entityId)) {
        Log::Error("Entity id '{}' is already shown or loading.", entityId);
        return false;
    }
    const auto groupIt = m_Groups.find(groupName);
    if (groupIt == m_Groups.end()) {
        Fail(entityId, assetName, groupName, "Entity group '" + groupName + "' does not exist.", std::move(userData));
        return true;
    }
    // The serial tells this request from a later one for the same id. Show 7 (serial 1), hide it,
    // show it again (serial 2): when the first template arrives, Complete compares 1 with 2 and
    // drops it.
    Loading loading{m_NextSerial++, type, assetName, groupName, std::move(userData), nullptr};
    const int serial = loading.serial;
    const std::string poolKey = assetName + '|' + type.name;
    auto& pool = groupIt->second.pool;
    // Newest first: the instance hidden last is the warmest.
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if ((*it)->poolKey == poolKey) {
            loading.pooled = std::move(*it);
            // A reverse iterator's base() lies one past its element, so it is stepped once more:
            // for a match at index 1, it.base() is index 2 and next(it).base() is index 1. The
            // erase invalidates the iterator, hence the break.
            pool.erase(std::next(it).base());
            break;
        }
    const bool fromPool = loading.pooled != nullptr;
    // Recorded before Instantiate is called, so Complete finds the entry even if the answer comes
    // within that call. fromPool had to be read earlier, as loading is moved from here.
    m_Loading.emplace(entityId, std::move(loading));
    if (fromPool) m_FromPool.push_back(entityId);
    else
        m_Templates.Instantiate(assetName, priority, [this, entityId, serial](TemplateResult result) {
            Complete(entityId, serial, std::move(result));
        });
    return true;
}

void EntityManager::Complete(int entityId, int serial, TemplateResult result) {
    const auto it = m_Loading.find(entityId);
    // Hidden while loading (perhaps shown again since): this answer is stale.
    if (it == m_Loading.end() || it->second.serial != serial) return;
    Loading loading = std::move(it->second);
    m_Loading.erase(it);
    if (!result.Ok()) {
        Fail(entityId, loading.assetName, loading.groupName, result.ErrorText(), std::move(loading.userData));
        return;
    }
    Group& group = m_Groups.at(loading.groupName);
    auto instance = std::make_unique<Instance>();
    instance->poolKey = loading.assetName + '|' + loading.type.name;
    instance->logic = loading.type.create();
    // Read before the root is moved into the tree below; Hide needs it to restore the layers.
    instance->originalLayer = result.root->Layer();
    EntityLogic& logic = *instance->logic;
    logic.m_Node = &group.node->AddChild(std::move(result.root));
    logic.m_Id = entityId;
    logic.m_AssetName = loading.assetName;
    logic.m_GroupName = loading.groupName;
    logic.OnInit(loading.userData);
    Activate(entityId, std::move(instance), loading);
}

void EntityManager::Activate(int entityId, std::unique_ptr<Instance> instance, Loading& loading) {
    EntityLogic& logic = *instance->logic;
    // A pooled instance still carries the id of its last show and perhaps a count of slept
    // updates, so the per-show state is set anew. Asset and group names can stay: the pool belongs
    // to one group and its key contains the asset name.
    logic.m_Id = entityId;
    logic.m_Visible = true;
    instance->parentId = 0;
    instance->children.clear();
    instance->shown = true;
    instance->asleep = false;
    instance->slept = {};
    // Inserting at the lower bound keeps the ids sorted, which Find relies on: 5 goes between 3
    // and 9. The raw pointer is taken before the next line moves the instance, and stays valid
    // because only its ownership moves.
    m_Shown.insert(std::lower_bound(m_Shown.begin(), m_Shown.end(), entityId, ById), {entityId, instance.get()});
    m_Entities.emplace(entityId, std::move(instance));
    // By now Find knows the entity, so OnShow can look itself up or attach other shown entities to
    // itself.
    logic.CachedNode().SetActive(true);
    logic.OnShow(loading.userData);
    auto e = ReferencePool::Acquire<ShowEntitySuccessEventArgs>();
    e->EntityId = entityId;
    e->Logic = &logic;
    e->UserData = std::move(loading.userData);
    m_Events.Fire(std::move(e));
}

// Fire queues the event, so no handler runs inside ShowEntity or Complete.
void EntityManager::Fail(int entityId, const std::string& assetName, const std::string& groupName, const std::string& error, std::any userData) {
    Log::Warning("Show entity '{}' from '{}' failed: {}", entityId, assetName, error);
    auto e = ReferencePool::Acquire<ShowEntityFailureEventArgs>();
    e->EntityId = entityId;
    e->EntityAssetName = assetName;
    e->EntityGroupName = groupName;
    e->ErrorMessage = error;
    e->UserData = std::move(userData);
    m_Events.Fire(std::move(e));
}

void EntityManager::HideEntity(int entityId, const std::any& userData) {
    if (const auto it = m_Loading.find(entityId); it != m_Loading.end()) {
        // The reserved instance goes back as the newest in its pool. It was not activated, so
        // neither OnHide nor OnRecycle runs.
        if (it->second.pooled) Recycle(m_Groups.at(it->second.groupName), std::move(it->second.pooled));
        std::erase(m_FromPool, entityId);
        // A template request still under way is not recalled; Complete drops its answer when it
        // finds no entry or another serial.
        m_Loading.erase(it);
        return;
    }
    if (!HasEntity(entityId)) {
        Log::Warning("Can not find entity '{}'.", entityId);
        return;
    }
    Hide(entityId, false, userData);
}

void EntityManager::Hide(int entityId, bool isShutdown, const std::any& userData) {
    Instance* instance = Find(entityId);
    if (instance == nullptr) return;
    // Children first, so that no hidden node is left hanging under a pooled parent.
    const std::vector<int> children = instance->children;
    // Walks a copy, because each child's Detach erases its id from instance->children.
    for (const int child : children) Hide(child, isShutdown, userData);
    if (instance->parentId != 0) Detach(*instance, userData);

    EntityLogic& logic = *instance->logic;
    // The hook still sees a shown entity: Find returns it and its node has not been deactivated
    // yet.
    logic.OnHide(isShutdown, userData);
    logic.m_Visible = false;
    if (logic.RestoreLayer()) logic.CachedNode().Visit([layer = instance->originalLayer](Engine::Node& n) { n.SetLayer(layer); });
    logic.CachedNode().SetActive(false);
    auto owned = std::move(m_Entities.at(entityId));
    // Update may hold this instance in its snapshot; the cleared flag keeps it from calling
    // OnUpdate on a hidden logic.
    owned->shown = false;
    owned->asleep = false;
    m_Shown.erase(std::lower_bound(m_Shown.begin(), m_Shown.end(), entityId, ById));
    m_Entities.erase(entityId);
    // Runs after the id is gone from both maps but before the instance is in the pool, so a show
    // made by this hook cannot pick this same instance.
    owned->logic->OnRecycle();
    Recycle(m_Groups.at(logic.GroupName()), std::move(owned));
}

// With capacity 2 and A, B waiting, recycling C makes 3, so A, the oldest, moves to m_Evicted.
// With capacity 0 the instance just pushed goes there itself.
void EntityManager::Recycle(Group& group, std::unique_ptr<Instance> instance) {
    group.pool.push_back(std::move(instance));
    while (static_cast<int>(group.pool.size()) > group.capacity) {
        m_Evicted.push_back(std::move(group.pool.front()));
        group.pool.erase(group.pool.begin());
    }
}

void EntityManager::HideAllLoadedEntities(const std::any& userData) {
    // Reads the first entry anew each turn, since one Hide can erase several and would invalidate
    // a running iterator.
    while (!m_Entities.empty()) {
        // Top-level first is not needed: Hide takes the children with the parent.
        Hide(m_Entities.begin()->first, false, userData);
    }
}

void EntityManager::HideAllLoadingEntities() {
    // The ids are copied first because HideEntity erases from m_Loading.
    std::vector<int> ids;
    for (const auto& [id, _] : m_Loading) ids.push_back(id);
    for (const int id : ids) HideEntity(id);
}

bool EntityManager::AttachEntity(int childId, int parentId, const std::string& parentPath, const std::any& userData) {
    Instance* child = Find(childId);
    Instance* parent = Find(parentId);
    if (child == nullptr || parent == nullptr) {
        Log::Error("Can not attach entity '{}' to entity '{}': both must be shown.", childId, parentId);
        return false;
    }
    // With 2 attached under 1, attaching 1 under 2 is refused here. All checks come before the
    // first change, so a refused attach leaves the old parent in place.
    if (childId == parentId || parent->logic->CachedNode().IsDescendantOf(child->logic->CachedNode())) {
        Log::Error("Can not attach entity '{}' to entity '{}': that would make a cycle.", childId, parentId);
        return false;
    }
    Engine::Node* target = parent->logic->CachedNode().Find(parentPath);
    if (target == nullptr) {
        Log::Error("Can not attach entity '{}': entity '{}' ({}) has no node '{}'.", childId, parentId,
                   parent->logic->AssetName(), parentPath);
        return false;
    }
    // Done even when the old parent is also the new one; otherwise childId would stand twice in
    // its children.
    if (child->parentId != 0) Detach(*child, userData);
    child->logic->CachedNode().SetParent(target);
    child->parentId = parentId;
    parent->children.push_back(childId);
    child->logic->OnAttachTo(*parent->logic, parentPath, userData);
    parent->logic->OnAttached(*child->logic, parentPath, userData);
    return true;
}

void EntityManager::DetachEntity(int childId, const std::any& userData) {
    Instance* child = Find(childId);
    // A parentId of 0 means unattached, so a free or hidden entity is left alone.
    if (child != nullptr && child->parentId != 0) Detach(*child, userData);
}

void EntityManager::Detach(Instance& child, const std::any& userData) {
    // Looked up before parentId is cleared. Links and node are settled before the two hooks run,
    // so they already see the child as free.
    Instance* parent = Find(child.parentId);
    child.parentId = 0;
    child.logic->CachedNode().SetParent(m_Groups.at(child.logic->GroupName()).node);
    if (parent == nullptr) return;
    std::erase(parent->children, child.logic->Id());
    child.logic->OnDetachFrom(*parent->logic, userData);
    parent->logic->OnDetached(*child.logic, userData);
}

EntityManager::Instance* EntityManager::Find(int entityId) const {
    // Finds the first id not below entityId, hence the equality test: among 3 and 9, a search for
    // 5 stops at 9 and gives null.
    const auto it = std::lower_bound(m_Shown.begin(), m_Shown.end(), entityId, ById);
    return it != m_Shown.end() && it->first == entityId ? it->second : nullptr;
}

EntityLogic* EntityManager::GetEntity(int entityId) const {
    Instance* instance = Find(entityId);
    return instance ? instance->logic.get() : nullptr;
}

EntityLogic* EntityManager::GetParentEntity(int childId) const {
    Instance* child = Find(childId);
    return child ? GetEntity(child->parentId) : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetChildEntities(int parentId) const {
    std::vector<EntityLogic*> result;
    if (Instance* parent = Find(parentId))
        for (const int id : parent->children) result.push_back(GetEntity(id));
    return result;
}

std::vector<EntityLogic*> EntityManager::GetEntities(const std::string& assetName) const {
    std::vector<EntityLogic*> result;
    for (const auto& [id, instance] : m_Entities)
        if (instance->logic->AssetName() == assetName) result.push_back(instance->logic.get());
    return result;
}

void EntityManager::FreeEvicted() {
    for (auto& instance : m_Evicted) {
        // node owns the detached subtree until the end of this turn, so the nodes outlive the
        // logic.
        auto node = instance->logic->CachedNode().Detach();
        instance->logic.reset();  // before its nodes go: the logic may still look at them
    }
    m_Evicted.clear();
}

void EntityManager::Sleep(int entityId) {
    Instance* instance = Find(entityId);
    // A second Sleep returns here and keeps the running count.
    if (instance == nullptr || instance->asleep) return;
    instance->asleep = true;
    instance->slept = {};
}

// After three skipped updates, the last with elapsed 0.02, this returns {3, 0.02}; an entity that
// is awake or not shown gives zeros.
EntityManager::Slept EntityManager::Wake(int entityId) {
    Instance* instance = Find(entityId);
    if (instance == nullptr || !instance->asleep) return {};
    instance->asleep = false;
    return std::exchange(instance->slept, {});
}

void EntityManager::Update(float elapsed, float realElapsed) {
    // Comes before the hooks below: what they evict waits for the next call, so the snapshot's
    // pointers stay usable.
    FreeEvicted();
    std::vector<int> fromPool;
    // Swapped out so that an OnShow which shows another pooled entity adds to the next Update's
    // list, not to the one being walked.
    fromPool.swap(m_FromPool);
    for (const int id : fromPool) {
        const auto it = m_Loading.find(id);
        // An earlier OnShow in this loop may have cancelled this show, or replaced it with one
        // that waits for a template and has no pooled instance.
        if (it == m_Loading.end() || !it->second.pooled) continue;
        Loading loading = std::move(it->second);
        m_Loading.erase(it);
        auto instance = std::move(loading.pooled);
        Activate(id, std::move(instance), loading);
    }
    // A snapshot: an update may hide or show entities. A hidden instance stays
    // alive until the next Update (pooled or evicted), so its flag can be read.
    std::vector<std::pair<int, Instance*>> shown = std::move(m_Updating);
    // Entities activated above are included, so their first OnUpdate follows OnShow in the same
    // call.
    shown = m_Shown;
    for (auto [id, instance] : shown) {
        // The id may belong to another instance by now, which is then updated instead; null means
        // it is no longer shown.
        if (!instance->shown) instance = Find(id);  // hidden by an earlier update
        if (instance == nullptr) continue;
        if (instance->asleep) {
            ++instance->slept.updates;
            instance->slept.lastElapsed = elapsed;
            continue;
        }
        instance->logic->OnUpdate(elapsed, realElapsed);
    }
    m_Updating = std::move(shown);  // its capacity serves the next frame
}

void EntityManager::Shutdown() {
    while (!m_Entities.empty()) Hide(m_Entities.begin()->first, true, {});
    // Pending shows end without a success or failure event; an instance reserved for one goes with
    // its record.
    m_Loading.clear();
    m_FromPool.clear();
    // The hides above may have overflowed the pools into m_Evicted.
    FreeEvicted();
    // Groups and registered logic types stay; just the pools are emptied.
    for (auto& [_, group] : m_Groups)
        while (!group.pool.empty()) {
            auto node = group.pool.back()->logic->CachedNode().Detach();
            group.pool.back()->logic.reset();
            group.pool.pop_back();
        }
}

}  // namespace Korvath::Framework
