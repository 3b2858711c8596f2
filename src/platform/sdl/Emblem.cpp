/*
 * Draws the hexagon emblem and saves it as a square PNG. One shape description feeds the
 * rasteriser, whose bitmap is centred on a transparent square and then encoded by SDL_image.
 */
#include "platform/sdl/Emblem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace platform {

ShapeSpec EmblemShape() {
    ShapeSpec spec;
    spec.kind = ShapeSpec::Kind::HEXAGON;
    spec.size = {64, 55};
    spec.fill = engine::Color::FromBytes(0x3d, 0x8b, 0xff);
    spec.border = engine::Color::FromBytes(0x1b, 0x23, 0x33);
    spec.borderWidth = 3;
    spec.shading = 0.4f;
    return spec;
}

Bitmap RasteriseEmblem(int side) {
    const ShapeSpec spec = EmblemShape();
    // Scaled to fill the width: a side of 128 gives a scale of 2 and a nominal 128 by 110 hexagon,
    // with 9 clear rows above it.
    const Bitmap hexagon = RasteriseShape(spec, static_cast<float>(side) / spec.size.x);
    Bitmap square;
    square.width = side;
    square.height = side;
    square.scale = hexagon.scale;
    square.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side),
                         engine::Color32{0, 0, 0, 0});
    const int left = (side - hexagon.width) / 2;
    const int top = (side - hexagon.height) / 2;
    for (int y = 0; y < hexagon.height; ++y) {
        for (int x = 0; x < hexagon.width; ++x) {
            const int sx = x + left;
            const int sy = y + top;
            // A bitmap larger than the square gives negative offsets, so pixels outside are
            // dropped.
            if (sx < 0 || sy < 0 || sx >= side || sy >= side) continue;
            square.At(sx, sy) = hexagon.At(x, y);
        }
    }
    return square;
}

bool WriteEmblemPng(int side, const std::string& file, std::string& error) {
    Bitmap icon = RasteriseEmblem(side);
    // The surface borrows the pixels of icon, which must stay alive until it is freed. The pitch
    // is four bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
