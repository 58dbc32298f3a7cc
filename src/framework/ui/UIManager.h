// Opens, closes and recycles forms in UI groups. A group has a depth; inside a
// group the form opened (or refocused) last is on top. After every change the
// group is refreshed from the top down: each form learns its depth, a form under
// an open form with the pause-covered flag is paused (and stops getting
// updates), and every form under the top one is covered. Openings are answered on
// a later frame, also when a closed instance of the asset is reused; closing a
// form that is still loading cancels it.
#pragma once

#include "framework/event/EventManager.h"
#include "framework/template/TemplateManager.h"
#include "framework/ui/UIGroupHelper.h"
#include "framework/ui/UIFormLogic.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvath::Framework {

class UIManager {
public:
    UIManager(TemplateManager& templates, EventManager& events);
    ~UIManager();

    // Groups added after this get a helper made by creator on their node.
    void SetUIGroupHelperCreator(std::function<UIGroupHelper&(Engine::Node& groupNode)> creator) { m_HelperCreator = std::move(creator); }
    bool AddUIGroup(const std::string& name, int depth = 0);
    [[nodiscard]] UIGroupHelper* GetUIGroupHelper(const std::string& name) const;
    [[nodiscard]] bool HasUIGroup(const std::string& name) const { return FindGroup(name) != nullptr; }
    [[nodiscard]] int UIGroupDepth(const std::string& name) const;
    void SetUIGroupDepth(const std::string& name, int depth);
    [[nodiscard]] Engine::Node* UIGroupNode(const std::string& name) const;
    // Open forms of the group, top first.
    [[nodiscard]] std::vector<UIFormLogic*> GetUIForms(const std::string& groupName) const;

    // The serial id of the opening; nullopt when a single-instance form of this
    // asset is already open or loading.
    std::optional<int> OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                                  bool pauseCoveredUIForm, std::any userData = {}, bool allowMultiInstance = true);
    void CloseUIForm(int serialId, const std::any& userData = {});
    void CloseUIForm(const UIFormLogic& form, const std::any& userData = {}) { CloseUIForm(form.SerialId(), userData); }
    void CloseAllLoadedUIForms(const std::any& userData = {});
    void CloseAllLoadingUIForms();
    // Cancels the openings still loading into the group.
    void CloseLoadingUIForms(const std::string& groupName);
    // Moves an open form to the top of its group.
    void RefocusUIForm(int serialId, const std::any& userData = {});

    [[nodiscard]] bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    [[nodiscard]] bool HasUIForm(const std::string& assetName, const std::string& groupName = {}) const {
        return GetUIForm(assetName, groupName) != nullptr;
    }
    [[nodiscard]] UIFormLogic* GetUIForm(int serialId) const;
    // The topmost open form of the asset (in the group, when one is named).
    [[nodiscard]] UIFormLogic* GetUIForm(const std::string& assetName, const std::string& groupName = {}) const;
    [[nodiscard]] bool IsLoadingUIForm(int serialId) const { return m_Loading.contains(serialId); }
    [[nodiscard]] bool IsLoadingUIForm(const std::string& assetName) const;
    [[nodiscard]] int RecycledCount() const { return static_cast<int>(m_Pool.size()); }
    [[nodiscard]] Engine::Node& Root() const { return *m_Root; }

    void Update(float elapsed, float realElapsed);
    void Shutdown();

private:
    struct Group {
        std::string name;
        int depth = 0;
        Engine::Node* node = nullptr;
        UIGroupHelper* helper = nullptr;
        std::vector<UIFormLogic*> forms;  // top first
    };
    struct Loading {
        std::string assetName;
        std::string groupName;
        bool pauseCovered = false;
        std::any userData;
        UIFormLogic* recycled = nullptr;  // set when a closed instance is reused
    };

    void Complete(int serialId, TemplateResult result);
    void Open(int serialId, UIFormLogic& form, Loading& loading, bool isNew);
    void Fail(int serialId, const Loading& loading, const std::string& error);
    void Close(UIFormLogic& form, bool isShutdown, const std::any& userData);
    void Refresh(Group& group);
    [[nodiscard]] Group* FindGroup(const std::string& name) const;

    TemplateManager& m_Templates;
    EventManager& m_Events;
    std::unique_ptr<Engine::Node> m_Root;
    std::vector<std::unique_ptr<Group>> m_Groups;
    std::map<int, Loading> m_Loading;
    std::vector<int> m_FromPool;
    std::vector<UIFormLogic*> m_Pool;  // closed instances, waiting under the pool node
    Engine::Node* m_PoolNode = nullptr;
    std::function<UIGroupHelper&(Engine::Node&)> m_HelperCreator;
    int m_NextSerial = 0;
};

}  // namespace Korvath::Framework
