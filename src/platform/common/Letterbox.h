#pragma once

#include "engine/Math.h"

namespace platform {

// Fits the game's portrait canvas (y up, origin lower-left) into a window of any shape (pixels,
// y down, origin upper-left). The canvas is always 1080 units wide; a window taller than 9:16
// makes it taller (up to MAX_CANVAS_HEIGHT), so a phone's screen is filled edge to edge. A wider
// window keeps the 1080 x 1920 canvas, centred; the rest of the window is bars.
class Letterbox {
public:
    static constexpr float CANVAS_WIDTH = 1080.0f;
    static constexpr float CANVAS_HEIGHT = 1920.0f;      // the shortest canvas, 9:16
    static constexpr float MAX_CANVAS_HEIGHT = 2640.0f;  // 9:22; taller windows get bars

    Letterbox() = default;
    Letterbox(int windowWidth, int windowHeight);

    // The canvas's size in units for a window of this shape.
    static engine::Vector2 CanvasFor(int windowWidth, int windowHeight);

    // Window pixels per canvas unit.
    float Scale() const { return m_scale; }
    engine::Vector2 CanvasSize() const { return {CANVAS_WIDTH, m_canvasHeight}; }
    // The canvas's area in the window, in pixels.
    engine::Rect Viewport() const {
        return {m_offsetX, m_offsetY, CANVAS_WIDTH * m_scale, m_canvasHeight * m_scale};
    }

    engine::Vector2 CanvasToWindow(engine::Vector2 canvas) const {
        return {m_offsetX + canvas.x * m_scale, m_offsetY + (m_canvasHeight - canvas.y) * m_scale};
    }
    engine::Vector2 WindowToCanvas(engine::Vector2 window) const {
        return {(window.x - m_offsetX) / m_scale,
                m_canvasHeight - (window.y - m_offsetY) / m_scale};
    }
    // A canvas rectangle as the window rectangle it covers (y down).
    engine::Rect CanvasRectToWindow(const engine::Rect& canvas) const;

private:
    float m_scale = 1.0f;
    float m_canvasHeight = CANVAS_HEIGHT;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
};

}  // namespace platform
