#include "platform/common/Letterbox.h"

#include <algorithm>

namespace platform {

Letterbox::Letterbox(int windowWidth, int windowHeight) {
    const float w = static_cast<float>(std::max(1, windowWidth));
    const float h = static_cast<float>(std::max(1, windowHeight));
    m_scale = std::min(w / CANVAS_WIDTH, h / CANVAS_HEIGHT);
    m_offsetX = (w - CANVAS_WIDTH * m_scale) * 0.5f;
    m_offsetY = (h - CANVAS_HEIGHT * m_scale) * 0.5f;
}

engine::Rect Letterbox::CanvasRectToWindow(const engine::Rect& canvas) const {
    const engine::Vector2 upperLeft = CanvasToWindow({canvas.x, canvas.YMax()});
    return {upperLeft.x, upperLeft.y, canvas.width * m_scale, canvas.height * m_scale};
}

}  // namespace platform
