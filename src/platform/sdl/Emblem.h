#pragma once

#include <string>

#include "platform/common/PictureRasteriser.h"

namespace platform {

// The game's emblem: one blue hexagon with a dark rim, shaded from the top. The window icon and
// the installed desktop icons are drawn from it.
ShapeSpec EmblemShape();

// The emblem drawn into a square of `side` pixels, centred, transparent around it.
Bitmap RasteriseEmblem(int side);

// Writes the emblem as a PNG of `side` x `side` pixels; false, with `error` set, when it cannot.
bool WriteEmblemPng(int side, const std::string& file, std::string& error);

}  // namespace platform
