#pragma once

#include "engine/Math.h"

namespace platform {

// Fits the game's portrait canvas (y up, origin lower-left) into a window of any shape (pixels,
// y down, origin upper-left), as large as it goes and centred; the rest of the window is bars.
class Letterbox {
public:
    static constexpr float CANVAS_WIDTH = 1080.0f;
    static constexpr float CANVAS_HEIGHT = 1920.0f;

    Letterbox() = default;
    Letterbox(int windowWidth, int windowHeight);

    // Window pixels per canvas unit.
    float Scale() const { return m_scale; }
    // The canvas's area in the window, in pixels.
    engine::Rect Viewport() const {
        return {m_offsetX, m_offsetY, CANVAS_WIDTH * m_scale, CANVAS_HEIGHT * m_scale};
    }

    engine::Vector2 CanvasToWindow(engine::Vector2 canvas) const {
        return {m_offsetX + canvas.x * m_scale, m_offsetY + (CANVAS_HEIGHT - canvas.y) * m_scale};
    }
    engine::Vector2 WindowToCanvas(engine::Vector2 window) const {
        return {(window.x - m_offsetX) / m_scale, CANVAS_HEIGHT - (window.y - m_offsetY) / m_scale};
    }
    // A canvas rectangle as the window rectangle it covers (y down).
    engine::Rect CanvasRectToWindow(const engine::Rect& canvas) const;

private:
    float m_scale = 1.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};

}  // namespace platform
