#pragma once

namespace tessel {

// The full-screen fade every menu screen change goes through: the fader of the main scene.
class MenuFade {
public:
    static constexpr float DURATION = 0.125f;

    // Covers the display over `duration` seconds.
    static void Out(float duration = DURATION);
    // Uncovers it.
    static void In(float duration = DURATION);
    static bool Animating();
};

}  // namespace tessel
