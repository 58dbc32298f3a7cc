// Component types that templates may name, by type name. A reader adds the
// component to the node and reads its authored fields. Registering a component
// class with a Read(const nlohmann::json&, TemplateContext&) member is one line:
//     registry.Register<ArenaConfigs>("ArenaConfigs");
#pragma once

#include "framework/template/TemplateContext.h"

#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Korvath::Framework {

class ComponentRegistry {
public:
    using Reader = std::function<void(Engine::Node&, const nlohmann::json& fields, TemplateContext&)>;

    // Starts with the engine components that templates can name (SpriteRenderer).
    ComponentRegistry();

    // One reader per type name: naming a type a second time is a programmer
    // error (the later reader would silently win), see Extend.
    void Register(std::string typeName, Reader reader);
    template <typename T>
    void Register(std::string typeName) {
        Register(std::move(typeName), [](Engine::Node& node, const nlohmann::json& fields, TemplateContext& context) {
            node.AddComponent<T>().Read(fields, context);
        });
    }
    // Runs more after the registered reader of the type (which must exist), for
    // a layer above that adds to what a lower layer reads.
    void Extend(std::string_view typeName, Reader more);
    [[nodiscard]] const Reader* Find(std::string_view typeName) const;
    [[nodiscard]] bool Has(std::string_view typeName) const { return Find(typeName) != nullptr; }

private:
    std::map<std::string, Reader, std::less<>> m_Readers;
};

}  // namespace Korvath::Framework
