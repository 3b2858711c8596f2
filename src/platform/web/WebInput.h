#pragma once

#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace platform {

class WebRenderer;

// Touch, mouse and the page's visibility, from the canvas's DOM events. The first finger is
// the pointer and a second one is ignored, as on the desktop; touch events are not echoed as
// mouse ones. Positions arrive in CSS pixels of the canvas and are mapped through the
// renderer's canvas fitting.
class WebInput final : public engine::IInputSource {
public:
    explicit WebInput(WebRenderer& renderer);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    bool Poll(engine::InputFrame& frame) override;
    // The canvas's CSS size to backing pixels (device pixel ratio).
    void SetPixelRatio(float ratio) { m_ratio = ratio; }
    // The page was hidden or shown again.
    void SetHidden(bool hidden);

    // Called from the DOM event handlers.
    void Touch(int type, int id, float x, float y);
    void Mouse(int type, int button, float x, float y);
    void Key(bool down, engine::Key key);
    void Wheel(float steps) { m_next.scrollDelta += steps; }

private:
    engine::Vector2 ToCanvas(float cssX, float cssY) const;
    void Add(engine::PointerSample::Type type, engine::Vector2 at, int button = 0);

    WebRenderer& m_renderer;
    engine::InputFrame m_next;
    float m_ratio = 1.0f;
    long m_finger = -1;  // the finger that is the pointer, or -1
    int m_touchCount = 0;
    unsigned m_mouseButtons = 0;
    bool m_hidden = false;
    engine::Vector2 m_last;
};

}  // namespace platform
