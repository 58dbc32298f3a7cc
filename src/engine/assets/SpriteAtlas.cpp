/*
 * Builds an atlas from a parsed manifest and hands out its sprites as shared pointers that own the
 * whole atlas.
 */
#include "engine/assets/SpriteAtlas.h"

namespace Korvath::Engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(AtlasManifest manifest, std::shared_ptr<const Texture> texture) {
    // make_shared needs a public constructor, so the private Key type steers callers here;
    // GetSprite relies on the shared ownership set up by this call.
    return std::make_shared<SpriteAtlas>(Key{}, std::move(manifest), std::move(texture));
}

SpriteAtlas::SpriteAtlas(Key, AtlasManifest manifest, std::shared_ptr<const Texture> texture)
    : m_Name(std::move(manifest.name)), m_Texture(std::move(texture)) {
    for (Sprite& sprite : manifest.sprites) {
        sprite.texture = m_Texture ? m_Texture->Id() : 0;
        // The name is copied out before the next line moves the sprite.
        m_Names.push_back(sprite.name);
        m_Sprites.emplace(sprite.name, std::move(sprite));
    }
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    const auto it = m_Sprites.find(name);
    if (it == m_Sprites.end()) return nullptr;
    // The aliasing constructor points at the map entry but counts references on the atlas.
    return std::shared_ptr<const Sprite>(shared_from_this(), &it->second);
}

}  // namespace Korvath::Engine
