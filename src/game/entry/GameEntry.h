// The game's access point: every framework component and the engine services,
// reachable from anywhere in the game. The start-up sets it once (Initialize) and
// clears it at shutdown; using it outside that window is a programmer error. The
// game's own components (build data, mobile SDK, resource cache) are set with
// it; the scene camera and the global light are found in the loaded scenes
// (FindSceneObjects) and are null before that.
#pragma once

#include "engine/app/Application.h"
#include "engine/app/EngineServices.h"
#include "engine/render/GlobalLight.h"
#include "framework/FrameworkHost.h"

namespace Korvath {

class BICamera;
class GameController;
class IGameController;
class BuildDataComponent;
class MobileSDKComponent;
class ResourceCacheComponent;

class GameEntry {
public:
    static void Initialize(Engine::Application& app, Framework::FrameworkHost& host);
    static void SetCustomComponents(BuildDataComponent& buildData, MobileSDKComponent& mobileSDK,
                                    ResourceCacheComponent& resourceCache);
    static void Clear();
    [[nodiscard]] static bool IsInitialized() { return s_Host != nullptr; }

    [[nodiscard]] static Framework::BaseComponent& Base() { return Host().Base(); }
    [[nodiscard]] static Framework::ConfigManager& Config() { return Host().Config(); }
    [[nodiscard]] static Framework::DataTableManager& DataTable() { return Host().DataTable(); }
    [[nodiscard]] static Framework::EntityManager& Entity() { return Host().Entity(); }
    [[nodiscard]] static Framework::EventManager& Event() { return Host().Event(); }
    [[nodiscard]] static Framework::FsmManager& Fsm() { return Host().Fsm(); }
    [[nodiscard]] static Framework::LocalizationManager& Localization() { return Host().Localization(); }
    [[nodiscard]] static Framework::ProcedureManager& Procedure() { return Host().Procedure(); }
    [[nodiscard]] static Framework::ResourceManager& Resource() { return Host().Resource(); }
    [[nodiscard]] static Framework::SceneManager& Scene() { return Host().Scene(); }
    [[nodiscard]] static Framework::SettingManager& Setting() { return Host().Setting(); }
    [[nodiscard]] static Framework::SoundManager& Sound() { return Host().Sound(); }
    [[nodiscard]] static Framework::UIManager& UI() { return Host().UI(); }
    [[nodiscard]] static Framework::TemplateManager& Templates() { return Host().Templates(); }
    [[nodiscard]] static Framework::ComponentRegistry& Components() { return Host().Components(); }

    [[nodiscard]] static BuildDataComponent& BuildData();
    [[nodiscard]] static MobileSDKComponent& MobileSDK();
    [[nodiscard]] static ResourceCacheComponent& ResourceCache();
    // The camera the game is drawn through (null before the main scene, or once it is gone).
    [[nodiscard]] static BICamera* MoveCamera();
    [[nodiscard]] static Engine::GlobalLight* GlobalLight() { return s_GlobalLight; }
    // Takes the first BICamera and the first global light under the loaded scenes
    // (keeping the earlier ones when a scene has none) and draws through that camera.
    // Both belong to the main scene, which stays loaded for the rest of the run.
    static void FindSceneObjects();

    // The open session, registered by its owner while it lives: the controller
    // the screens see (a test may register one of its own) and, when the session
    // is the game's own, the game controller itself.
    static void RegisterSession(IGameController* controller, GameController* game);
    [[nodiscard]] static IGameController* Controller() { return s_Controller; }
    [[nodiscard]] static GameController* Session() { return s_Session; }

    [[nodiscard]] static Engine::Application& App();
    [[nodiscard]] static Engine::EngineServices& Engine() { return App().Services(); }

private:
    [[nodiscard]] static Framework::FrameworkHost& Host();

    static Engine::Application* s_App;
    static Framework::FrameworkHost* s_Host;
    static BuildDataComponent* s_BuildData;
    static MobileSDKComponent* s_MobileSDK;
    static ResourceCacheComponent* s_ResourceCache;
    static Engine::GlobalLight* s_GlobalLight;
    static IGameController* s_Controller;
    static GameController* s_Session;
};

}  // namespace Korvath
