/*
 * Computes one scale and two offsets from the window's size, which the canvas and window
 * conversions then share.
 */
#include "platform/common/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

engine::Vector2 Letterbox::CanvasFor(int windowWidth, int windowHeight) {
    const float w = static_cast<float>(std::max(1, windowWidth));
    const float h = static_cast<float>(std::max(1, windowHeight));
    // Whole units, so a window a pixel taller does not lay every screen out anew.
    const float tall = std::floor(h * CANVAS_WIDTH / w + 0.01f);
    // A 1080 x 2400 window gets a canvas 2400 tall; 1920 x 1080 gives 607, raised to 1920.
    return {CANVAS_WIDTH, std::clamp(tall, CANVAS_HEIGHT, MAX_CANVAS_HEIGHT)};
}

Letterbox::Letterbox(int windowWidth, int windowHeight) {
    const float w = static_cast<float>(std::max(1, windowWidth));
    const float h = static_cast<float>(std::max(1, windowHeight));
    m_canvasHeight = CanvasFor(windowWidth, windowHeight).y;
    // The smaller ratio fits both axes: 1920 x 1080 scales by 0.5625 and leaves bars 656.25 pixels
    // wide.
    m_scale = std::min(w / CANVAS_WIDTH, h / m_canvasHeight);
    m_offsetX = (w - CANVAS_WIDTH * m_scale) * 0.5f;
    m_offsetY = (h - m_canvasHeight * m_scale) * 0.5f;
}

engine::Rect Letterbox::CanvasRectToWindow(const engine::Rect& canvas) const {
    // The canvas's top edge has the smaller y in the window.
    const engine::Vector2 upperLeft = CanvasToWindow({canvas.x, canvas.YMax()});
    return {upperLeft.x, upperLeft.y, canvas.width * m_scale, canvas.height * m_scale};
}

}  // namespace platform
