/*
 * Turns six template paths into sprite renderers, then tints them or dresses them in a role's
 * icons. Read fills the slots in the order of FieldNames, and ChangeImages counts on that order
 * when it maps icons to slots. A slot that could not be resolved stays null, and both later calls
 * skip it.
 */
#include "game/agents/RoleConfigs.h"

#include "engine/scene/Node.h"
#include "game/entry/GameEntry.h"
#include "game/util/ResourceCacheComponent.h"

namespace Korvath {

void RoleConfigs::Read(const nlohmann::json& fields, Framework::TemplateContext& context) {
    for (std::size_t i = 0; i < FieldNames.size(); ++i) {
        const std::string key = FieldNames[i];
        if (!fields.contains(key)) {
            context.Error(key, "missing renderer reference");
            continue;
        }
        // The context is captured by reference, so it has to exist until the callback has run; i
        // and key are copied.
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

void RoleConfigs::ChangeImages(const DRRole& role) const {
    const auto& icons = role.Icon();
    const auto& r = m_Renderers;
    // Icons 2 and 3 dress a pair each: a role with three icons gets head, body and both arms, and
    // the loop stops at icon 3.
    const std::pair<int, std::array<Engine::SpriteRenderer*, 2>> parts[] = {
        {0, {r[0], nullptr}}, {1, {r[1], nullptr}}, {2, {r[2], r[3]}}, {3, {r[4], r[5]}}};
    for (const auto& [icon, renderers] : parts) {
        if (icon >= static_cast<int>(icons.size())) break;
        for (Engine::SpriteRenderer* renderer : renderers) {
            if (renderer == nullptr) continue;
            Engine::NodeHandle node(&renderer->GetNode());
            GameEntry::ResourceCache().LoadSpriteFromRole(
                icons[icon], [node, renderer](const std::string&, const ResourceCacheComponent::Sprite& sprite, const std::string&) {
                    if (node) renderer->SetSprite(sprite);
                });
        }
    }
}

}  // namespace Korvath
