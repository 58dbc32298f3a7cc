/*
 * Scenes move between two maps keyed by asset name: a load enters the loading map with a serial,
 * and the template callback moves it to the loaded map and hangs its tree under one root node.
 * Outcomes are reported as events. Unloading drops the entry from whichever map holds it, so a
 * late answer finds nothing to complete.
 */
#include "framework/scene/SceneManager.h"

#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "framework/scene/LoadSceneUpdateEventArgs.h"

#include "engine/core/Log.h"

namespace Korvath::Framework {

SceneManager::SceneManager(TemplateManager& templates, EventManager& events)
    : m_Templates(templates), m_Events(events), m_Root(std::make_unique<Engine::Node>("Scenes")) {}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& assetName, int priority, std::any userData) {
    if (SceneIsLoaded(assetName) || SceneIsLoading(assetName)) {
        Fail(assetName, "Scene '" + assetName + "' is already loaded or loading.", std::move(userData));
        return;
    }
    // The serial tells apart two loads of one name. Load "A" (serial 1), unload it, load it again
    // (serial 2): the answer for 1 finds serial 2 in the map and is dropped, and the answer for 2
    // completes.
    const int serial = m_NextSerial++;
    m_Loading.emplace(assetName, std::make_pair(serial, std::move(userData)));
    m_Templates.Instantiate(assetName, priority, [this, assetName, serial](TemplateResult result) {
        Complete(assetName, serial, std::move(result));
    });
}

void SceneManager::Complete(const std::string& assetName, int serial, TemplateResult result) {
    const auto it = m_Loading.find(assetName);
    if (it == m_Loading.end() || it->second.first != serial) return;  // unloaded while loading
    std::any userData = std::move(it->second.second);
    // Erased before any event is fired, so the name no longer counts as loading on either outcome
    // and can be loaded again after a failure.
    m_Loading.erase(it);
    if (!result.Ok()) {
        Fail(assetName, result.ErrorText(), std::move(userData));
        return;
    }
    // The root takes ownership of the tree; the map keeps a plain pointer, valid until the tree is
    // detached.
    m_Loaded.emplace(assetName, &m_Root->AddChild(std::move(result.root)));
    auto update = ReferencePool::Acquire<LoadSceneUpdateEventArgs>();
    update->SceneAssetName = assetName;
    update->Progress = 1;
    // Copied, not moved, because the success event below still needs the user data.
    update->UserData = userData;
    m_Events.Fire(std::move(update));
    auto e = ReferencePool::Acquire<LoadSceneSuccessEventArgs>();
    e->SceneAssetName = assetName;
    e->UserData = std::move(userData);
    m_Events.Fire(std::move(e));
}

void SceneManager::Fail(const std::string& assetName, const std::string& error, std::any userData) {
    Engine::Log::Error("Scene '{}' failed to load: {}", assetName, error);
    auto e = ReferencePool::Acquire<LoadSceneFailureEventArgs>();
    e->SceneAssetName = assetName;
    e->ErrorMessage = error;
    e->UserData = std::move(userData);
    m_Events.Fire(std::move(e));
}

bool SceneManager::UnloadScene(const std::string& assetName) {
    if (m_Loading.erase(assetName) > 0) return true;
    const auto it = m_Loaded.find(assetName);
    if (it == m_Loaded.end()) return false;
    // The detached tree is held by this local and destroyed with it on return.
    auto tree = it->second->Detach();
    m_Loaded.erase(it);
    return true;
}

// Looks at loaded scenes only: one still loading gives null and goes on loading.
std::unique_ptr<Engine::Node> SceneManager::TakeScene(const std::string& assetName) {
    const auto it = m_Loaded.find(assetName);
    if (it == m_Loaded.end()) return nullptr;
    auto tree = it->second->Detach();
    m_Loaded.erase(it);
    return tree;
}

std::vector<std::string> SceneManager::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : m_Loaded) names.push_back(name);
    return names;
}

Engine::Node* SceneManager::GetSceneRoot(const std::string& assetName) const {
    const auto it = m_Loaded.find(assetName);
    return it == m_Loaded.end() ? nullptr : it->second;
}

}  // namespace Korvath::Framework
