// Loads scenes (text templates) by asset name under Root(), one tree per scene,
// and unloads them. A load is answered on a later frame with an update event
// (progress 1) followed by the success event, or with the failure event; a load
// of a scene that is loaded or loading fails. Unloading a scene that is still
// loading cancels it.
#pragma once

#include "framework/event/EventManager.h"
#include "framework/template/TemplateManager.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Framework {

class SceneManager {
public:
    SceneManager(TemplateManager& templates, EventManager& events);
    ~SceneManager();

    void LoadScene(const std::string& assetName, int priority = 0, std::any userData = {});
    // False when the scene is neither loaded nor loading.
    bool UnloadScene(const std::string& assetName);
    // Unloads the scene but hands its nodes over instead of destroying them
    // (a start-up picture kept on screen a little longer); null when not loaded.
    [[nodiscard]] std::unique_ptr<Engine::Node> TakeScene(const std::string& assetName);

    [[nodiscard]] bool SceneIsLoaded(const std::string& assetName) const { return m_Loaded.contains(assetName); }
    [[nodiscard]] bool SceneIsLoading(const std::string& assetName) const { return m_Loading.contains(assetName); }
    [[nodiscard]] std::vector<std::string> GetLoadedSceneAssetNames() const;
    [[nodiscard]] Engine::Node* GetSceneRoot(const std::string& assetName) const;
    [[nodiscard]] Engine::Node& Root() const { return *m_Root; }

private:
    void Complete(const std::string& assetName, int serial, TemplateResult result);
    void Fail(const std::string& assetName, const std::string& error, std::any userData);

    TemplateManager& m_Templates;
    EventManager& m_Events;
    std::unique_ptr<Engine::Node> m_Root;
    std::map<std::string, Engine::Node*> m_Loaded;
    std::map<std::string, std::pair<int, std::any>> m_Loading;  // serial, user data
    int m_NextSerial = 1;
};

}  // namespace Korvath::Framework
