/*
 * Answers template requests from a cache of parsed documents, loading and parsing an asset on
 * first use. A cached request waits in m_Ready until Update, while an uncached one is answered
 * from the load callback; both reach Answer, which builds a new tree each time. Failed loads and
 * bad JSON are not cached, so a later request tries again.
 */
#include "framework/template/TemplateManager.h"

namespace Korvath::Framework {

void TemplateManager::Instantiate(const std::string& assetName, int priority, Callback callback) {
    if (m_Documents.contains(assetName)) {
        m_Ready.emplace_back(assetName, std::move(callback));
        return;
    }
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, callback](const std::string& name, const std::any& asset, float, const std::any&) {
        const auto* text = std::any_cast<TextAsset>(&asset);
        if (text == nullptr || !*text) {
            callback({nullptr, {name + ": not a text asset"}});
            return;
        }
        // Two requests made before the first load ends both load; the second to arrive finds the
        // document parsed and skips that work.
        if (!m_Documents.contains(name)) {
            auto document = nlohmann::json::parse(**text, nullptr, false);
            if (document.is_discarded()) {
                callback({nullptr, {name + ": not valid JSON"}});
                return;
            }
            m_Documents.emplace(name, std::make_shared<const nlohmann::json>(std::move(document)));
        }
        Answer(name, callback);
    };
    callbacks.failure = [callback](const std::string&, const std::string& error, const std::any&) {
        callback({nullptr, {error}});
    };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks));
}

void TemplateManager::Answer(const std::string& assetName, const Callback& callback) {
    // Keep the document alive across the callback, which may start other loads.
    const auto document = m_Documents.at(assetName);
    callback(m_Instantiator.Instantiate(*document, assetName));
}

void TemplateManager::Update() {
    std::vector<std::pair<std::string, Callback>> ready;
    // Swapped out first, so a callback that calls Instantiate queues for the next Update instead
    // of growing the vector being walked.
    ready.swap(m_Ready);
    for (auto& [name, callback] : ready) Answer(name, callback);
}

}  // namespace Korvath::Framework
