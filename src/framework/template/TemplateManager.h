// Loads template assets through the resource loader and instantiates them. The
// parsed document is kept per asset name, so a second instance costs no file
// read, but every answer still comes on a later frame. Entities, forms and scenes
// all come from here.
#pragma once

#include "framework/resource/ResourceManager.h"
#include "framework/template/TemplateInstantiator.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Korvath::Framework {

class TemplateManager {
public:
    // result.root is the new tree on success; result.errors say why not.
    using Callback = std::function<void(TemplateResult result)>;

    TemplateManager(ResourceManager& resources, ComponentRegistry& registry)
        : m_Resources(resources), m_Registry(registry), m_Instantiator(registry) {}

    void Instantiate(const std::string& assetName, int priority, Callback callback);
    [[nodiscard]] ComponentRegistry& Registry() const { return m_Registry; }
    [[nodiscard]] bool IsCached(const std::string& assetName) const { return m_Documents.contains(assetName); }

    // Answers requests whose document was already cached (later-frame rule).
    void Update();

private:
    void Answer(const std::string& assetName, const Callback& callback);

    ResourceManager& m_Resources;
    ComponentRegistry& m_Registry;
    TemplateInstantiator m_Instantiator;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> m_Documents;
    std::vector<std::pair<std::string, Callback>> m_Ready;
};

}  // namespace Korvath::Framework
