// Passed to component readers while a template is instantiated. A reader asks
// for a node reference by path ("Arena/Slot0", relative to the template's root;
// "" is the root) and gets it once the whole tree exists; any reader reports a
// bad field with Error. Every error names the template file and the JSON path.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Korvath::Engine { class Node; }

namespace Korvath::Framework {

class TemplateContext {
public:
    explicit TemplateContext(std::string file) : m_File(std::move(file)) {}

    [[nodiscard]] const std::string& File() const { return m_File; }
    // JSON pointer of the object being read ("/children/0/components/1").
    [[nodiscard]] const std::string& CurrentPath() const { return m_CurrentPath; }
    void SetCurrentPath(std::string path) { m_CurrentPath = std::move(path); }

    // Reads fields[key] as a node path and calls bind with that node after the
    // tree is built. An absent or null key leaves the reference unbound; a path
    // naming no node is an error.
    void ResolveNode(const nlohmann::json& fields, const std::string& key, std::function<void(Engine::Node&)> bind);
    // The same for an array of paths (each element bound in order).
    void ResolveNodes(const nlohmann::json& fields, const std::string& key, std::function<void(Engine::Node&)> bind);

    void Error(const std::string& key, const std::string& message);
    [[nodiscard]] bool HasErrors() const { return !m_Errors.empty(); }
    [[nodiscard]] const std::vector<std::string>& Errors() const { return m_Errors; }

    // Binds every deferred reference against root.
    void ResolveAll(Engine::Node& root);

private:
    struct Reference {
        std::string jsonPath;
        std::string nodePath;
        std::function<void(Engine::Node&)> bind;
    };
    std::string m_File;
    std::string m_CurrentPath;
    std::vector<Reference> m_References;
    std::vector<std::string> m_Errors;
};

}  // namespace Korvath::Framework
