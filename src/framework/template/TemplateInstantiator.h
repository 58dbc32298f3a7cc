// Builds a fresh node tree from a template document. The format (JSON), one
// object per node:
//   { "name": "Arena", "active": true, "tag": "Untagged", "layer": 0,
//     "position": [x, y, z], "rotation": z-degrees or [x, y, z, w],
//     "scale": [x, y, z],
//     "components": [ { "type": "SpriteRenderer", ...fields } ],
//     "children": [ ...nodes ] }
// Every key but "name" is optional. Components are read in order after the node's
// transform; node references inside component fields are paths from the root and
// are bound once the whole tree exists. Any error (an unknown component type, a
// missing node, a malformed field) fails the whole instantiation with messages
// naming the file and the JSON path, and yields no tree.
#pragma once

#include "framework/template/ComponentRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvath::Framework {

struct TemplateResult {
    std::unique_ptr<Engine::Node> root;
    std::vector<std::string> errors;
    [[nodiscard]] bool Ok() const { return root != nullptr; }
    // All errors on one line each, for logs and failure events.
    [[nodiscard]] std::string ErrorText() const;
};

class TemplateInstantiator {
public:
    explicit TemplateInstantiator(const ComponentRegistry& registry) : m_Registry(registry) {}

    [[nodiscard]] TemplateResult Instantiate(const nlohmann::json& document, const std::string& file) const;
    // Parses text first; a JSON syntax error is reported with the file name.
    [[nodiscard]] TemplateResult Instantiate(const std::string& text, const std::string& file) const;

private:
    void ReadNode(Engine::Node& node, const nlohmann::json& json, const std::string& path, TemplateContext& context) const;

    const ComponentRegistry& m_Registry;
};

}  // namespace Korvath::Framework
