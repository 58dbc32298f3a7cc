#include "game/agents/RoleConfigs.h"

#include "engine/scene/Node.h"

namespace Korvath {

void RoleConfigs::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    for (std::size_t i = 0; i < FieldNames.size(); ++i) {
        const std::string key = FieldNames[i];
        if (!fields.contains(key)) {
            context.Error(key, "missing renderer reference");
            continue;
        }
        context.ResolveNode(fields, key, [this, i, key, &context](Engine::Node& node) {
            m_Renderers[i] = node.GetComponent<Engine::SpriteRenderer>();
            if (m_Renderers[i] == nullptr) context.Error(key, "node '" + node.Path() + "' has no SpriteRenderer");
        });
    }
}

void RoleConfigs::SetColor(const Engine::Color& color) const {
    for (Engine::SpriteRenderer* renderer : m_Renderers) {
        if (renderer != nullptr) renderer->SetColor(color);
    }
}

}  // namespace Korvath
