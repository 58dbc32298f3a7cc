// Creates every framework component and registers their updates with the frame
// loop, in the documented phases:
//   Procedures        resource answers, template answers, then the procedure machine
//   EntitiesAndForms  entity manager, then UI form manager
//   Fsm               every other state machine
//   LateUpdate        sound manager (bound positions, finished sounds)
//   EventDelivery     the event bus
// It adds the entity groups "Background", "Trainees" and "Effects" and the sound
// groups "Music", "Sound" and "UISound"; UI groups come from the game's data. The
// game's access point exposes these components; the asset loader and audio
// player are the engine's, behind the framework's interfaces.
#pragma once

#include "framework/base/BaseComponent.h"
#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/entity/EntityManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/setting/SettingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/template/TemplateManager.h"
#include "framework/ui/UIManager.h"

#include "engine/core/FrameLoop.h"

#include <vector>

namespace Korvath::Framework {

class FrameworkHost {
public:
    FrameworkHost(Engine::FrameLoop& loop, AssetLoader& assets, AudioPlayer& audio);
    ~FrameworkHost();
    FrameworkHost(const FrameworkHost&) = delete;
    FrameworkHost& operator=(const FrameworkHost&) = delete;

    [[nodiscard]] BaseComponent& Base() { return m_Base; }
    [[nodiscard]] ComponentRegistry& Components() { return m_Components; }
    [[nodiscard]] ConfigManager& Config() { return m_Config; }
    [[nodiscard]] DataTableManager& DataTable() { return m_DataTable; }
    [[nodiscard]] EntityManager& Entity() { return m_Entity; }
    [[nodiscard]] EventManager& Event() { return m_Event; }
    [[nodiscard]] FsmManager& Fsm() { return m_Fsm; }
    [[nodiscard]] LocalizationManager& Localization() { return m_Localization; }
    [[nodiscard]] ProcedureManager& Procedure() { return m_Procedure; }
    [[nodiscard]] ResourceManager& Resource() { return m_Resource; }
    [[nodiscard]] SceneManager& Scene() { return m_Scene; }
    [[nodiscard]] SettingManager& Setting() { return m_Setting; }
    [[nodiscard]] SoundManager& Sound() { return m_Sound; }
    [[nodiscard]] TemplateManager& Templates() { return m_Templates; }
    [[nodiscard]] UIManager& UI() { return m_UI; }

    // Leaves the current procedure, closes every form, hides every entity and
    // stops every sound; the destructor does it too.
    void Shutdown();

private:
    // Declaration order is construction order: dependencies first.
    BaseComponent m_Base;
    ComponentRegistry m_Components;
    EventManager m_Event;
    ResourceManager m_Resource;
    TemplateManager m_Templates;
    ConfigManager m_Config;
    DataTableManager m_DataTable;
    LocalizationManager m_Localization;
    SettingManager m_Setting;
    FsmManager m_Fsm;
    EntityManager m_Entity;
    UIManager m_UI;
    SceneManager m_Scene;
    SoundManager m_Sound;
    ProcedureManager m_Procedure;
    std::vector<Engine::Subscription> m_Updates;
    bool m_ShutDown = false;
};

}  // namespace Korvath::Framework
