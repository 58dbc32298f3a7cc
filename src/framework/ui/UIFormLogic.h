// Base of every form's behaviour, a component on the root of the form's template
// (registered by type name like any authored component). The form manager
// creates the instance once (OnInit) and recycles it: each opening runs OnOpen,
// each closing OnClose, and the instance waits hidden for the next opening.
// OnDepthChanged tells the form its group's depth and its place in the group
// (1 = bottom); the form sets its own canvas orders from them.
#pragma once

#include "framework/template/TemplateContext.h"

#include "engine/scene/Component.h"

#include <any>
#include <string>

namespace Korvath::Framework {

class UIManager;

class UIFormLogic : public Engine::Component {
public:
    [[nodiscard]] int SerialId() const { return m_SerialId; }
    [[nodiscard]] const std::string& UIFormAssetName() const { return m_AssetName; }
    [[nodiscard]] const std::string& UIGroupName() const { return m_GroupName; }
    [[nodiscard]] int DepthInUIGroup() const { return m_DepthInUIGroup; }
    [[nodiscard]] bool PauseCoveredUIForm() const { return m_PauseCovered; }
    [[nodiscard]] bool IsOpen() const { return m_Open; }
    [[nodiscard]] bool IsPaused() const { return m_Paused; }
    [[nodiscard]] bool IsCovered() const { return m_Covered; }

    // Reads the form's authored fields from its template (node references etc.).
    virtual void Read(const nlohmann::json& /*fields*/, TemplateContext& /*context*/) {}

protected:
    virtual void OnInit(const std::any& /*userData*/) {}
    virtual void OnRecycle() {}
    virtual void OnOpen(const std::any& /*userData*/) {}
    virtual void OnClose(bool /*isShutdown*/, const std::any& /*userData*/) {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any& /*userData*/) {}
    virtual void OnUpdate(float /*elapsed*/, float /*realElapsed*/) {}
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

private:
    friend class UIManager;
    int m_SerialId = 0;
    std::string m_AssetName;
    std::string m_GroupName;
    int m_DepthInUIGroup = 0;
    bool m_PauseCovered = false;
    bool m_Open = false;
    bool m_Paused = false;
    bool m_Covered = false;
};

}  // namespace Korvath::Framework
