#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonFwd.h"
#include "engine/Math.h"

namespace engine {

// One picture of an atlas. `definition` says how the front end makes it: a region of a PNG
//   { "file": "Atlases/Logo.png", "rect": [x, y, w, h] }
// or a shape it rasterises once
//   { "shape": "hexagon" | "roundedRect" | "star" | "glyph" | "circle", "size": [w, h], ... }
// (fill, border colour and width, shading, radius, points, font and glyph as the shape needs).
struct PictureInfo {
    std::string path;   // "Atlases/TilesAtlas/Tile_Blue"
    std::string atlas;  // "Atlases/TilesAtlas"
    std::string name;   // "Tile_Blue"
    Vector2 size;       // natural size in canvas units
    // Nine-slice borders (left, bottom, right, top) that keep their size when stretched.
    float slice[4] = {0, 0, 0, 0};
    std::shared_ptr<const Json> definition;  // never null for a picture of an atlas
};

// Picture atlases: JSON files { "pictures": { "Name": {...}, ... } } looked up by resource path.
// A picture is named by its atlas path and its name: "Atlases/TilesAtlas/Tile_Blue".
class Atlases {
public:
    // Null when the atlas or the picture does not exist (logged once per missing atlas).
    static const PictureInfo* Find(std::string_view picturePath);
    // Every picture of an atlas, in file order.
    static std::vector<const PictureInfo*> List(std::string_view atlasPath);
    static void ClearCache();
};

}  // namespace engine
