/*
 * An opening waits in m_Loading under its serial id until Complete (the template callback) or, for
 * a reused instance, Update takes it out and passes it to Open. A cancelled id is simply gone from
 * that table, so a late answer finds nothing to do. Open and Close move the form's node between
 * its group and the pool node, edit the group's top-first list and call Refresh, which turns list
 * order into depth, pause, cover and draw order. Lists and tables hold plain pointers to forms;
 * the node tree under m_Root keeps them alive.
 */
#include "framework/ui/UIManager.h"

#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Korvath::Framework {

using Engine::Log;

UIManager::UIManager(TemplateManager& templates, EventManager& events)
    : m_Templates(templates), m_Events(events), m_Root(std::make_unique<Engine::Node>("UI Form Instances")) {
    m_PoolNode = &m_Root->CreateChild("UI Form Pool");
}

// Runs Shutdown while groups and nodes still exist, so open forms get their OnClose.
UIManager::~UIManager() { Shutdown(); }

bool UIManager::AddUIGroup(const std::string& name, int depth) {
    // An empty name is refused because GetUIForm reads an empty group name as "any group".
    if (name.empty() || HasUIGroup(name)) return false;
    // Held by pointer, so a Group& in use stays valid when m_Groups grows.
    auto group = std::make_unique<Group>();
    group->name = name;
    group->depth = depth;
    group->node = &m_Root->CreateChild("UI Group - " + name);
    if (m_HelperCreator) {
        group->helper = &m_HelperCreator(*group->node);
        group->helper->SetDepth(depth);
    }
    m_Groups.push_back(std::move(group));
    return true;
}

UIManager::Group* UIManager::FindGroup(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->name == name) return g.get();
    return nullptr;
}

// An unknown group also gives 0; HasUIGroup tells the two apart.
int UIManager::UIGroupDepth(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? g->depth : 0;
}

void UIManager::SetUIGroupDepth(const std::string& name, int depth) {
    if (Group* g = FindGroup(name); g && g->depth != depth) {
        g->depth = depth;
        if (g->helper) g->helper->SetDepth(depth);
        // The forms learn the new group depth through OnDepthChanged.
        Refresh(*g);
    }
}

UIGroupHelper* UIManager::GetUIGroupHelper(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? g->helper : nullptr;
}

Engine::Node* UIManager::UIGroupNode(const std::string& name) const {
    const Group* g = FindGroup(name);
    return g ? g->node : nullptr;
}

std::vector<UIFormLogic*> UIManager::GetUIForms(const std::string& groupName) const {
    const Group* g = FindGroup(groupName);
    // A copy, so the caller may close forms while walking through it.
    return g ? g->forms : std::vector<UIFormLogic*>{};
}

std::optional<int> UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                                         bool pauseCoveredUIForm, std::any userData, bool allowMultiInstance) {
    // The single-instance check looks through all groups, not just groupName.
    if (!allowMultiInstance && (HasUIForm(assetName) || IsLoadingUIForm(assetName))) return std::nullopt;
    // Taken before the checks below, so a failed opening has an id too, the one its failure event
    // carries. The first id is 1.
    const int serialId = ++m_NextSerial;
    Loading loading{assetName, groupName, pauseCoveredUIForm, std::move(userData), nullptr};
    if (FindGroup(groupName) == nullptr) {
        Fail(serialId, loading, "UI group '" + groupName + "' does not exist.");
        return serialId;
    }
    const auto pooled = std::find_if(m_Pool.begin(), m_Pool.end(), [&](UIFormLogic* f) { return f->UIFormAssetName() == assetName; });
    if (pooled != m_Pool.end()) {
        // Leaving the pool now reserves the instance. With one closed instance and two openings of
        // its asset before the next Update, the first reuses it and the second loads the template.
        loading.recycled = *pooled;
        m_Pool.erase(pooled);
        m_FromPool.push_back(serialId);
        m_Loading.emplace(serialId, std::move(loading));
        return serialId;
    }
    // Stored before Instantiate, so that even a callback made at once would find its entry.
    m_Loading.emplace(serialId, std::move(loading));
    m_Templates.Instantiate(assetName, priority, [this, serialId](TemplateResult result) { Complete(serialId, std::move(result)); });
    return serialId;
}

void UIManager::Complete(int serialId, TemplateResult result) {
    const auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return;  // closed while loading
    // The entry leaves the table before any form hook runs, so hooks may open or close forms and
    // change m_Loading freely.
    Loading loading = std::move(it->second);
    m_Loading.erase(it);
    if (!result.Ok()) {
        Fail(serialId, loading, result.ErrorText());
        return;
    }
    UIFormLogic* form = result.root->GetComponent<UIFormLogic>();
    if (form == nullptr) {
        Fail(serialId, loading, loading.assetName + ": the template's root has no form logic component");
        return;
    }
    if (FindGroup(loading.groupName) == nullptr) {
        Fail(serialId, loading, "UI group '" + loading.groupName + "' does not exist.");
        return;
    }
    // OpenUIForm finds the instance in the pool by this name once it has been closed.
    form->m_AssetName = loading.assetName;
    // Hands the root over to the tree; Open then moves it under its group.
    m_PoolNode->AddChild(std::move(result.root));
    Open(serialId, *form, loading, true);
}

void UIManager::Open(int serialId, UIFormLogic& form, Loading& loading, bool isNew) {
    // Both callers have already checked that the group exists.
    Group& group = *FindGroup(loading.groupName);
    form.m_SerialId = serialId;
    form.m_GroupName = group.name;
    form.m_PauseCovered = loading.pauseCovered;
    form.m_Open = true;
    form.m_Paused = false;
    form.m_Covered = false;
    form.GetNode().SetParent(group.node);
    form.GetNode().SetActive(true);
    // Only for a fresh instance, and before OnOpen. The node is already active under its group by
    // then.
    if (isNew) form.OnInit(loading.userData);
    // Listed before OnOpen, so the hook can already find its own form by serial id.
    group.forms.insert(group.forms.begin(), &form);
    form.OnOpen(loading.userData);
    // The flags were cleared above, so the new top form gets OnDepthChanged without OnResume or
    // OnReveal, while the forms below may be covered or paused.
    Refresh(group);
    auto e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
    e->SerialId = serialId;
    e->Logic = &form;
    // Moved only now, since OnInit and OnOpen read it first.
    e->UserData = std::move(loading.userData);
    m_Events.Fire(std::move(e));
}

void UIManager::Fail(int serialId, const Loading& loading, const std::string& error) {
    Log::Warning("Open UI form '{}' failed: {}", loading.assetName, error);
    auto e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
    e->SerialId = serialId;
    e->UIFormAssetName = loading.assetName;
    e->UIGroupName = loading.groupName;
    e->PauseCoveredUIForm = loading.pauseCovered;
    e->ErrorMessage = error;
    e->UserData = loading.userData;
    m_Events.Fire(std::move(e));
}

void UIManager::CloseUIForm(int serialId, const std::any& userData) {
    // Still loading: no OnClose and no event. A reserved instance goes back to the pool, and a
    // template that arrives later is dropped by Complete.
    if (const auto it = m_Loading.find(serialId); it != m_Loading.end()) {
        if (it->second.recycled) m_Pool.push_back(it->second.recycled);
        std::erase(m_FromPool, serialId);
        m_Loading.erase(it);
        return;
    }
    UIFormLogic* form = GetUIForm(serialId);
    if (form == nullptr) {
        Log::Warning("Can not find UI form '{}'.", serialId);
        return;
    }
    Close(*form, false, userData);
}

void UIManager::Close(UIFormLogic& form, bool isShutdown, const std::any& userData) {
    Group& group = *FindGroup(form.m_GroupName);
    // Off the list first: if OnClose asks to close this form again, the lookup fails with a
    // warning instead of closing it twice.
    std::erase(group.forms, &form);
    form.m_Open = false;
    form.OnClose(isShutdown, userData);
    form.GetNode().SetActive(false);
    form.GetNode().SetParent(m_PoolNode);
    // Cleared silently; a closing form gets neither OnResume nor OnReveal.
    form.m_Paused = false;
    form.m_Covered = false;
    Refresh(group);
    form.OnRecycle();
    // Pooled last, so an opening made by a hook during this close cannot take the instance before
    // OnRecycle is done.
    m_Pool.push_back(&form);
}

void UIManager::CloseAllLoadedUIForms(const std::any& userData) {
    for (auto& g : m_Groups)
        while (!g->forms.empty()) Close(*g->forms.front(), false, userData);
}

void UIManager::CloseAllLoadingUIForms() {
    // Ids are gathered first because CloseUIForm erases from m_Loading, which would break the loop
    // over it.
    std::vector<int> ids;
    for (const auto& [id, _] : m_Loading) ids.push_back(id);
    for (const int id : ids) CloseUIForm(id);
}

void UIManager::CloseLoadingUIForms(const std::string& groupName) {
    std::vector<int> ids;
    for (const auto& [id, loading] : m_Loading)
        if (loading.groupName == groupName) ids.push_back(id);
    for (const int id : ids) CloseUIForm(id);
}

void UIManager::RefocusUIForm(int serialId, const std::any& userData) {
    UIFormLogic* form = GetUIForm(serialId);
    if (form == nullptr) return;
    Group& group = *FindGroup(form->m_GroupName);
    std::erase(group.forms, form);
    // Front of the list is the top: refocusing A in [C, B, A] gives [A, C, B].
    group.forms.insert(group.forms.begin(), form);
    form->GetNode().SetAsLastSibling();
    // Before OnRefocus, so the form is already resumed and revealed when that hook runs.
    Refresh(group);
    form->OnRefocus(userData);
}

// Walks from the top down and calls a hook only where a flag changes. Take [C, B, A] where only B
// has the pause-covered flag: the depths are 3, 2, 1; C is uncovered, B is covered but keeps
// running, A is covered and paused.
void UIManager::Refresh(Group& group) {
    bool pause = false;
    bool cover = false;
    int depth = static_cast<int>(group.forms.size());
    const std::vector<UIFormLogic*> forms = group.forms;  // hooks may close forms
    for (UIFormLogic* form : forms) {
        form->m_DepthInUIGroup = depth;
        form->OnDepthChanged(group.depth, depth);
        --depth;
        if (pause) {
            if (!form->m_Covered) { form->m_Covered = true; form->OnCover(); }
            if (!form->m_Paused) { form->m_Paused = true; form->OnPause(); }
            continue;
        }
        if (form->m_Paused) { form->m_Paused = false; form->OnResume(); }
        // Set after the form's own pause check, so it reaches only the forms beneath.
        if (form->m_PauseCovered) pause = true;
        if (cover) {
            if (!form->m_Covered) { form->m_Covered = true; form->OnCover(); }
        } else {
            if (form->m_Covered) { form->m_Covered = false; form->OnReveal(); }
            cover = true;
        }
    }
    // Drawn bottom to top: the top form is the last sibling.
    for (auto it = group.forms.rbegin(); it != group.forms.rend(); ++it) (*it)->GetNode().SetAsLastSibling();
}

// Searches open forms only; a pooled form keeps its last serial id but is not found by it.
UIFormLogic* UIManager::GetUIForm(int serialId) const {
    for (auto& g : m_Groups)
        for (UIFormLogic* f : g->forms)
            if (f->m_SerialId == serialId) return f;
    return nullptr;
}

UIFormLogic* UIManager::GetUIForm(const std::string& assetName, const std::string& groupName) const {
    for (auto& g : m_Groups) {
        // Without a group name, the groups are searched in the order they were added.
        if (!groupName.empty() && g->name != groupName) continue;
        for (UIFormLogic* f : g->forms)
            if (f->m_AssetName == assetName) return f;
    }
    return nullptr;
}

bool UIManager::IsLoadingUIForm(const std::string& assetName) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const auto& l) { return l.second.assetName == assetName; });
}

void UIManager::Update(float elapsed, float realElapsed) {
    std::vector<int> fromPool;
    // Takes the whole batch; reused openings requested by hooks in this loop wait for the next
    // Update.
    fromPool.swap(m_FromPool);
    for (const int id : fromPool) {
        const auto it = m_Loading.find(id);
        // A hook of an earlier opening in this batch may have cancelled this one.
        if (it == m_Loading.end()) continue;
        Loading loading = std::move(it->second);
        m_Loading.erase(it);
        if (FindGroup(loading.groupName) == nullptr) {
            m_Pool.push_back(loading.recycled);
            Fail(id, loading, "UI group '" + loading.groupName + "' does not exist.");
            continue;
        }
        Open(id, *loading.recycled, loading, false);
    }
    for (auto& g : m_Groups) {
        // Copied because OnUpdate may change the list; the m_Open check skips a form closed
        // earlier in this pass. Forms reopened above already get an update here.
        const std::vector<UIFormLogic*> forms = g->forms;
        for (UIFormLogic* f : forms)
            if (f->m_Open && !f->m_Paused) f->OnUpdate(elapsed, realElapsed);
    }
}

void UIManager::Shutdown() {
    for (auto& g : m_Groups)
        while (!g->forms.empty()) Close(*g->forms.front(), true, {});
    // After the closes, so openings requested by OnClose hooks are dropped too. A second Shutdown
    // finds nothing left to close.
    m_Loading.clear();
    m_FromPool.clear();
}

}  // namespace Korvath::Framework
