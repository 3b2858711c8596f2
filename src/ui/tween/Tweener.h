#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/JsonFwd.h"
#include "ui/tween/Easing.h"

namespace tessel {

// Drives one property of its node from a "from" value to a "to" value along an easing curve,
// with optional delays and repetition. The concrete kinds say which property and how to pose it
// at a normalised time t (0 = from, 1 = to).
//
//   INITIAL        after creation or Reset; Play leaves it
//   INITIAL_DELAY  Play with an initial delay; ANIMATING once the delay has passed
//   ANIMATING      ONCE: DONE after one duration. LOOP and PING_PONG: REPEAT_DELAY after one
//                  duration when there is a repeat delay, otherwise they never end by themselves
//   REPEAT_DELAY   between passes; ANIMATING again once the repeat delay has passed
//   DONE           end of a ONCE pass, or Stop
class Tweener : public engine::Component {
public:
    enum class Mode : int32_t { ONCE = 0, PING_PONG = 1, LOOP = 2 };
    enum class State : int32_t {
        INITIAL = 0,
        INITIAL_DELAY = 1,
        ANIMATING = 2,
        REPEAT_DELAY = 3,
        DONE = 4
    };

    // Per-object settings.
    Mode mode = Mode::ONCE;
    EasingType easingType = EasingType::OUT_QUADRATIC;
    bool ignoreTimescale = true;  // advance with unscaled time
    float initialDelay = 0.0f;    // seconds after Play before animating
    float repeatDelay = 0.0f;     // seconds between passes; 0 for none
    float duration = 1.0f;        // seconds of one pass
    bool playOnAwake = true;      // play whenever the component becomes active
    float initialValue = 0.0f;    // the normalised time shown before animating

    void Play();
    // Leaves the property where it is.
    void Stop();
    // Back to the start, posed at the initial value.
    void Reset();
    // Waiting out the initial delay or animating; not during a repeat delay.
    bool playing() const { return m_state == State::INITIAL_DELAY || m_state == State::ANIMATING; }
    State GetState() const { return m_state; }
    float GetTimer() const { return m_timer; }

    // Poses the property at normalised time t.
    virtual void Animate(float t) = 0;

    // Reads the settings every tweener shares; unknown words keep the current value with a
    // warning naming the template.
    static void ReadSettings(Tweener& tweener, const engine::Json& settings,
                             const std::string& templatePath);
    // A vector setting written as [x, y, z], [x, y] (z from the fallback), "x,y,z" or one
    // number for all three; the fallback for anything else.
    static engine::Vector3 ReadVector3(const engine::Json& settings, const char* key,
                                       engine::Vector3 fallback);

protected:
    virtual void CacheOriginalValue() = 0;
    virtual void RestoreOriginalValue() = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetState(State state);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
};

}  // namespace tessel
