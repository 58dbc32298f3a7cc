/*
 * Compares an atlas or texture pointer's use count with the asset's own single reference; other
 * content always answers false.
 */
#include "engine/assets/Asset.h"

namespace Korvath::Engine {

bool Asset::ContentHeldElsewhere() const {
    if (const auto* atlas = std::get_if<std::shared_ptr<const SpriteAtlas>>(&m_Content)) return atlas->use_count() > 1;
    if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&m_Content)) return texture->use_count() > 1;
    return false;
}

}  // namespace Korvath::Engine
