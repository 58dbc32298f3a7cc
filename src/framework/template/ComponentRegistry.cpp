/*
 * Keeps one reader function per component type name and supplies the built-in one for
 * SpriteRenderer. The constructor registers that reader, Register adds others, Extend wraps one
 * already there, and Find hands out a pointer to the stored function. Nothing here removes an
 * entry, so such a pointer stays valid as long as the registry does, and after Extend it reaches
 * the wrapped reader.
 */
#include "framework/template/ComponentRegistry.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <cassert>

namespace Korvath::Framework {
namespace {

// Sprites come from atlases by name; the asset side binds "sprite" once atlases
// exist, so the reader keeps to the renderer's own settings.
void ReadSpriteRenderer(Engine::Node& node, const nlohmann::json& fields, TemplateContext& context) {
    // An absent field leaves the renderer's own setting, and a badly shaped one is reported while
    // reading goes on, so one pass can collect several errors. A non-number inside color or size
    // makes get<float> throw instead, which TemplateInstantiator catches.
    auto& renderer = node.AddComponent<Engine::SpriteRenderer>();
    if (const auto it = fields.find("color"); it != fields.end()) {
        if (!it->is_array() || it->size() != 4) context.Error("color", "expected [r, g, b, a]");
        else renderer.SetColor({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
    }
    if (const auto it = fields.find("drawMode"); it != fields.end()) {
        const std::string mode = it->is_string() ? it->get<std::string>() : "";
        if (mode == "Simple") renderer.SetDrawMode(Engine::SpriteDrawMode::Simple);
        else if (mode == "Sliced") renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
        else if (mode == "Tiled") renderer.SetDrawMode(Engine::SpriteDrawMode::Tiled);
        else context.Error("drawMode", "expected \"Simple\", \"Sliced\" or \"Tiled\"");
    }
    if (const auto it = fields.find("size"); it != fields.end()) {
        if (!it->is_array() || it->size() != 2) context.Error("size", "expected [width, height]");
        else renderer.SetSize({(*it)[0].get<float>(), (*it)[1].get<float>()});
    }
    if (const auto it = fields.find("sortingLayer"); it != fields.end()) {
        if (!it->is_string()) context.Error("sortingLayer", "expected a layer name");
        else renderer.SetSortingLayer(it->get<std::string>());
    }
    if (const auto it = fields.find("order"); it != fields.end()) {
        if (!it->is_number_integer()) context.Error("order", "expected an integer");
        else renderer.SetOrderInLayer(it->get<int>());
    }
}

}  // namespace

ComponentRegistry::ComponentRegistry() { Register("SpriteRenderer", ReadSpriteRenderer); }

void ComponentRegistry::Register(std::string typeName, Reader reader) {
    // try_emplace leaves the existing reader in place on a duplicate, and typeName is passed as a
    // copy because the log line still needs it.
    const auto [it, added] = m_Readers.try_emplace(typeName, std::move(reader));
    if (!added) Engine::Log::Error("Component type '{0}' is registered twice.", typeName);
    assert(added && "a component type is registered twice");
}

void ComponentRegistry::Extend(std::string_view typeName, Reader more) {
    const auto it = m_Readers.find(typeName);
    assert(it != m_Readers.end() && "only a registered component type can be extended");
    if (it == m_Readers.end()) return;
    // Replaces the entry with a function owning both readers. Extending twice nests them, so the
    // original runs first, then the first extension, then the second.
    it->second = [first = std::move(it->second), more = std::move(more)](Engine::Node& node, const nlohmann::json& fields,
                                                                        TemplateContext& context) {
        first(node, fields, context);
        more(node, fields, context);
    };
}

const ComponentRegistry::Reader* ComponentRegistry::Find(std::string_view typeName) const {
    const auto it = m_Readers.find(typeName);
    return it == m_Readers.end() ? nullptr : &it->second;
}

}  // namespace Korvath::Framework
