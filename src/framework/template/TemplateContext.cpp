/*
 * Collects errors and node references while a tree is being read, then binds the references in one
 * go. ResolveNode and ResolveNodes only queue a path and a bind function, since the target node
 * may not exist yet. ResolveAll later looks each path up from the root and calls its function.
 */
#include "framework/template/TemplateContext.h"

#include "engine/scene/Node.h"

namespace Korvath::Framework {

void TemplateContext::ResolveNode(const nlohmann::json& fields, const std::string& key, std::function<void(Engine::Node&)> bind) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_string()) {
        Error(key, "a node reference must be a path string");
        return;
    }
    // The JSON path is stored now because the current path will have moved on by the time
    // ResolveAll reports a missing node.
    m_References.push_back({m_CurrentPath + "/" + key, it->get<std::string>(), std::move(bind)});
}

void TemplateContext::ResolveNodes(const nlohmann::json& fields, const std::string& key, std::function<void(Engine::Node&)> bind) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return;
    if (!it->is_array()) {
        Error(key, "a list of node references must be an array of path strings");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& element = (*it)[i];
        const std::string path = m_CurrentPath + "/" + key + "/" + std::to_string(i);
        if (!element.is_string()) {
            m_Errors.push_back(m_File + ": " + path + ": a node reference must be a path string");
            continue;
        }
        // bind is copied, not moved, as later elements need it too.
        m_References.push_back({path, element.get<std::string>(), bind});
    }
}

void TemplateContext::Error(const std::string& key, const std::string& message) {
    m_Errors.push_back(m_File + ": " + m_CurrentPath + (key.empty() ? "" : "/" + key) + ": " + message);
}

void TemplateContext::ResolveAll(Engine::Node& root) {
    // A bind function must not request references from this context: growing the vector would
    // invalidate the loop.
    for (auto& ref : m_References) {
        Engine::Node* node = root.Find(ref.nodePath);
        if (node == nullptr) {
            m_Errors.push_back(m_File + ": " + ref.jsonPath + ": no node '" + ref.nodePath + "' in the template");
            continue;
        }
        ref.bind(*node);
    }
    m_References.clear();
}

}  // namespace Korvath::Framework
