// A loaded sprite atlas: one texture and its named sprites. A sprite handed out
// shares ownership of the whole atlas, so a renderer that keeps a sprite keeps its
// texture alive even after the asset manager lets the atlas go.
#pragma once

#include "engine/assets/AtlasManifest.h"
#include "engine/assets/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
public:
    // Sets every sprite's texture id to the texture's.
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> Create(AtlasManifest manifest, std::shared_ptr<const Texture> texture);

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    // Null when the atlas has no sprite of that name.
    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
    // In manifest order.
    [[nodiscard]] const std::vector<std::string>& SpriteNames() const { return m_Names; }
    [[nodiscard]] const Texture& GetTexture() const { return *m_Texture; }

private:
    struct Key {};

public:
    SpriteAtlas(Key, AtlasManifest manifest, std::shared_ptr<const Texture> texture);

private:
    std::string m_Name;
    std::shared_ptr<const Texture> m_Texture;
    std::map<std::string, Sprite, std::less<>> m_Sprites;
    std::vector<std::string> m_Names;
};

}  // namespace Korvath::Engine
