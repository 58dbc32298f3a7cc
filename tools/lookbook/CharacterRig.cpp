/*
 * Builds the node tree from the RigParts table, giving each part its joint position, sprite and
 * order.
 */
#include "CharacterRig.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvath::Tools {

using namespace Engine;

std::string BuildCharacterRig(Node& character, std::string_view look, const SpriteAtlas& atlas) {
    std::string missing;
    character.AddComponent<SortingGroup>();
    Node& rig = character.CreateChild("Rig");
    rig.SetLocalPosition({0, RigHipHeight, 0});
    for (const RigPart& part : RigParts) {
        const std::string_view path(part.path);
        const std::size_t slash = path.rfind('/');
        // "Rig/Body/Head" splits into the parent "Rig/Body" and the name "Head". The parent is
        // used unchecked, so it must already exist, which the table's order ensures.
        Node* parent = character.Find(path.substr(0, slash));
        Node& node = parent->CreateChild(std::string(path.substr(slash + 1)));
        node.SetLocalPosition({part.position.x, part.position.y, 0});
        const std::string spriteName = std::string(look) + "_" + part.sprite;
        auto sprite = atlas.GetSprite(spriteName);
        if (!sprite) {
            // Both legs share one sprite, so a missing name is listed once. The node stays without
            // a renderer, and its children can still attach.
            if (missing.find(spriteName) == std::string::npos) missing += (missing.empty() ? "" : ", ") + spriteName;
            continue;
        }
        auto& renderer = node.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        renderer.SetOrderInLayer(part.order);
    }
    return missing;
}

}  // namespace Korvath::Tools
