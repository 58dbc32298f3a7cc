/*
 * Chains a load to a parse and turns each way of failing into one failed call.
 */
#include "framework/resource/TextAssetReader.h"

#include <memory>

namespace Korvath::Framework {

void ReadTextAsset(ResourceManager& resources, const std::string& assetName, int priority, TextAssetHandlers handlers,
                   std::any userData) {
    // Both callbacks need the same handlers, so they share ownership, which keeps them alive until
    // the loader drops the callbacks.
    auto shared = std::make_shared<TextAssetHandlers>(std::move(handlers));
    LoadAssetCallbacks callbacks;
    callbacks.success = [shared](const std::string& name, const std::any& asset, float duration, const std::any& data) {
        const auto* text = std::any_cast<TextAsset>(&asset);
        // Preset for a wrong type or null text, where parse is skipped; a refusing parse can
        // replace it.
        std::string error = name + ": not a text asset";
        if (text == nullptr || !*text || !shared->parse(**text, name, error)) {
            shared->failed(name, error, data);
            return;
        }
        shared->parsed(name, duration, data);
    };
    callbacks.failure = [shared](const std::string& name, const std::string& error, const std::any& data) {
        shared->failed(name, error, data);
    };
    resources.LoadAsset(assetName, priority, std::move(callbacks), std::move(userData));
}

}  // namespace Korvath::Framework
