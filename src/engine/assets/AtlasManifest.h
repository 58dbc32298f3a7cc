// The manifest the atlas build writes beside each sheet (<Atlas>.json):
//
//   { "name": "UI", "texture": "UI.png", "width": 512, "height": 256,
//     "sprites": [ { "name": "U_Panel", "x": 1, "y": 1, "w": 96, "h": 96,
//                    "pivot": [0.5, 0.5], "border": [28, 28, 28, 28], "pixelsPerUnit": 100 } ] }
//
// x, y are the sprite's top-left pixel on the sheet; pivot is normalized with its
// origin at the sprite's bottom-left; border is left, bottom, right, top in pixels.
#pragma once

#include "engine/render/RenderTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvath::Engine {

struct AtlasManifest {
    std::string name;
    std::string texture;  // file name beside the manifest
    int width = 0, height = 0;
    std::vector<Sprite> sprites;  // texture ids not yet set
};

// Throws AssetError naming fileName and, for a bad entry, its index and name.
[[nodiscard]] AtlasManifest ParseAtlasManifest(std::string_view text, std::string_view fileName);

}  // namespace Korvath::Engine
