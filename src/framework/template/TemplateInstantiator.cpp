/*
 * Turns JSON into a node tree in two phases: ReadNode walks the document depth first, creating
 * nodes and running component readers, and then the context binds the node references those
 * readers queued. Both phases report into one TemplateContext, which ReadNode keeps pointed at the
 * JSON path being read. Reading carries on after a reported error so that one run can show
 * several, but a single error is enough to drop the tree and return only messages.
 */
#include "framework/template/TemplateInstantiator.h"

#include <stdexcept>

namespace Korvath::Framework {
namespace {

// False means either absent or malformed, and out is written only on success, so the caller can
// reuse one vector for several keys.
bool ReadVector3(const nlohmann::json& json, const char* key, Engine::Vector3& out, TemplateContext& context) {
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        context.Error(key, "expected [x, y, z]");
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

}  // namespace

std::string TemplateResult::ErrorText() const {
    std::string text;
    for (const auto& e : errors) {
        if (!text.empty()) text += '\n';
        text += e;
    }
    return text;
}

TemplateResult TemplateInstantiator::Instantiate(const std::string& text, const std::string& file) const {
    // With exceptions switched off, a syntax error comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return {nullptr, {file + ": not valid JSON"}};
    return Instantiate(document, file);
}

TemplateResult TemplateInstantiator::Instantiate(const nlohmann::json& document, const std::string& file) const {
    TemplateContext context(file);
    auto root = std::make_unique<Engine::Node>();
    try {
        ReadNode(*root, document, "", context);
        // References are bound only after a read without errors; a half-read tree could lack the
        // nodes they name and add misleading messages.
        if (!context.HasErrors()) context.ResolveAll(*root);
    } catch (const std::exception& e) {
        // A reader met a field of the wrong JSON type, or rejected a value by throwing
        // (the engine's UI components do); either way the template is bad data.
        context.Error("", e.what());
    }
    if (context.HasErrors()) return {nullptr, context.Errors()};
    return {std::move(root), {}};
}

void TemplateInstantiator::ReadNode(Engine::Node& node, const nlohmann::json& json, const std::string& path, TemplateContext& context) const {
    context.SetCurrentPath(path);
    if (!json.is_object()) {
        context.Error("", "a node must be a JSON object");
        return;
    }
    const auto name = json.find("name");
    if (name == json.end() || !name->is_string()) context.Error("name", "a node needs a name");
    else node.SetName(name->get<std::string>());
    if (const auto it = json.find("tag"); it != json.end()) {
        if (it->is_string()) node.SetTag(it->get<std::string>());
        else context.Error("tag", "expected a string");
    }
    if (const auto it = json.find("layer"); it != json.end()) {
        if (it->is_number_integer()) node.SetLayer(it->get<int>());
        else context.Error("layer", "expected an integer");
    }
    Engine::Vector3 v;
    if (ReadVector3(json, "position", v, context)) node.SetLocalPosition(v);
    if (ReadVector3(json, "scale", v, context)) node.SetLocalScale(v);
    if (const auto it = json.find("rotation"); it != json.end()) {
        // A plain number turns the node about z alone, so 90 is a quarter turn; four values are
        // taken as a quaternion in x, y, z, w order.
        if (it->is_number()) node.SetLocalEulerZ(it->get<float>());
        else if (it->is_array() && it->size() == 4)
            node.SetLocalRotation({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
        else context.Error("rotation", "expected z degrees or [x, y, z, w]");
    }

    if (const auto it = json.find("components"); it != json.end()) {
        if (!it->is_array()) context.Error("components", "expected an array");
        else
            for (std::size_t i = 0; i < it->size(); ++i) {
                const auto& c = (*it)[i];
                // Each entry gets its own path, such as /children/0/components/1, so errors from
                // its reader point at it.
                context.SetCurrentPath(path + "/components/" + std::to_string(i));
                // An entry that is not an object takes the end iterator, so it gets the same error
                // as a missing type.
                const auto type = c.is_object() ? c.find("type") : c.end();
                if (type == c.end() || !type->is_string()) {
                    context.Error("type", "a component needs a type name");
                    continue;
                }
                const auto* reader = m_Registry.Find(type->get<std::string>());
                if (reader == nullptr) {
                    context.Error("type", "unknown component type '" + type->get<std::string>() + "'");
                    continue;
                }
                (*reader)(node, c, context);
            }
    }
    if (const auto it = json.find("children"); it != json.end()) {
        // The components loop left the path on its last entry; put it back on this node before
        // reporting.
        context.SetCurrentPath(path);
        if (!it->is_array()) context.Error("children", "expected an array");
        else
            for (std::size_t i = 0; i < it->size(); ++i)
                ReadNode(node.CreateChild("Node"), (*it)[i], path + "/children/" + std::to_string(i), context);
    }
    // Last, so that components see OnDisable exactly once for an authored inactive node.
    if (const auto it = json.find("active"); it != json.end()) {
        if (it->is_boolean()) node.SetActive(it->get<bool>());
        else {
            // Reading children moved the path into the last subtree, so it is reset for this
            // message.
            context.SetCurrentPath(path);
            context.Error("active", "expected true or false");
        }
    }
}

}  // namespace Korvath::Framework
