/*
 * Runs the state machine shared by the tweeners and reads their settings from JSON. Play picks the
 * first state, Update advances one timer and decides when to move on, and SetState restarts that
 * timer and poses the property for the new state. Everything visible goes through the virtual
 * Animate with a normalised time, so a concrete tweener never sees seconds, modes or delays.
 * ReadSettings fills the common fields, and ReadVector3 helps with vector settings.
 */
#include "ui/tween/Tweener.h"

#include <cmath>

#include <sstream>
#include <vector>

#include "data/JSONNode.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "util/Utils.h"

namespace tessel {

// The value has to be cached before the first pose, because Play overwrites the property at once.
void Tweener::Awake() {
    CacheOriginalValue();
}

void Tweener::OnEnable() {
    if (playOnAwake) Play();
}

// Starts over from any state, even in the middle of a pass, since SetState zeroes the timer and
// poses immediately.
void Tweener::Play() {
    SetState(initialDelay > 0.0f ? State::INITIAL_DELAY : State::ANIMATING);
}

// Update changes nothing but the timer in DONE, so the last pose stays.
void Tweener::Stop() {
    m_state = State::DONE;
    m_timer = 0.0f;
}

void Tweener::Reset() {
    if (initialDelay > 0.0f) {
        RestoreOriginalValue();
    } else {
        Animate(initialValue);
    }
    SetState(State::INITIAL);
}

// Time past a threshold is not carried over: a delay of 0.5 s noticed at 0.52 s starts the pass at
// 0, not at 0.02.
void Tweener::SetState(State state) {
    m_state = state;
    m_timer = 0.0f;
    switch (state) {
        case State::ANIMATING:
            Animate(0.0f);
            break;
        case State::INITIAL:
        case State::INITIAL_DELAY:
            Animate(initialValue);
            break;
        // These two keep the pose that Update set just before the change.
        case State::REPEAT_DELAY:
        case State::DONE:
            break;
    }
}

void Tweener::Update() {
    m_timer += ignoreTimescale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    const float t = m_timer;
    switch (m_state) {
        case State::INITIAL_DELAY:
            if (t >= initialDelay) SetState(State::ANIMATING);
            break;
        case State::REPEAT_DELAY:
            if (t >= repeatDelay) SetState(State::ANIMATING);
            break;
        case State::ANIMATING:
            switch (mode) {
                case Mode::ONCE:
                    // Testing the end before dividing also covers a duration of 0, which goes
                    // straight to the end pose. Posing 1 explicitly makes the tween land on its
                    // end even when a frame overshoots.
                    if (t >= duration) {
                        Animate(1.0f);
                        SetState(State::DONE);
                    } else {
                        Animate(t / duration);
                    }
                    break;
                case Mode::LOOP:
                    if (duration <= 0.0f) {
                        Animate(1.0f);  // a broken template; pose the end rather than divide by 0
                    } else if (repeatDelay > 0.0f && t >= duration) {
                        Animate(1.0f);
                        SetState(State::REPEAT_DELAY);
                    } else {
                        // The timer keeps growing across passes here: with a duration of 2, t = 5
                        // gives 1 / 2 = 0.5, the middle of the third pass.
                        Animate(std::fmod(t, duration) / duration);
                    }
                    break;
                case Mode::PING_PONG:
                    // One pass is one duration: with a repeat delay the tween jumps back to its
                    // start after the way out.
                    if (duration <= 0.0f) {
                        Animate(0.0f);
                    } else if (repeatDelay > 0.0f && t >= duration) {
                        Animate(0.0f);
                        SetState(State::REPEAT_DELAY);
                    } else {
                        // Two durations make one round trip: with a duration of 2, t = 3 gives r =
                        // 1.5 and a pose at 0.5 on the way back.
                        const float r = std::fmod(t / duration, 2.0f);
                        Animate(r <= 1.0f ? r : 2.0f - r);
                    }
                    break;
            }
            break;
        case State::INITIAL:
        case State::DONE:
            break;
    }
}

namespace {

// Reads an enum given as an index or as a word. `names` must follow the enum's values from 0
// without gaps, because the position is cast to E. A missing key counts as success, and `out` is
// left alone both then and on failure.
template <class E>
bool ReadEnum(const engine::Json& settings, const char* key,
              std::initializer_list<const char*> names, E& out) {
    if (!settings.contains(key)) return true;
    const engine::Json& value = settings[key];
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < 0 || v >= static_cast<int64_t>(names.size())) return false;
        out = static_cast<E>(v);
        return true;
    }
    if (!value.is_string()) return false;
    // Both sides are normalised the same way, so the comparison does not depend on how the names
    // are spelled in the list.
    const std::string word = Utils::NormalizedString(value.get<std::string>());
    int i = 0;
    for (const char* name : names) {
        if (word == Utils::NormalizedString(name)) {
            out = static_cast<E>(i);
            return true;
        }
        ++i;
    }
    return false;
}

}  // namespace

engine::Vector3 Tweener::ReadVector3(const engine::Json& settings, const char* key,
                                     engine::Vector3 fallback) {
    if (!settings.contains(key)) return fallback;
    const engine::Json& value = settings[key];
    std::vector<float> parts;
    if (value.is_array()) {
        for (const auto& part : value) {
            // One bad element rejects the whole vector rather than mixing it with the fallback.
            if (!part.is_number()) return fallback;
            parts.push_back(part.get<float>());
        }
    } else if (value.is_string()) {
        std::stringstream text(value.get<std::string>());
        std::string piece;
        while (std::getline(text, piece, ',')) {
            double v = 0.0;
            if (!ParseDouble(piece, v)) return fallback;
            parts.push_back(static_cast<float>(v));
        }
    } else if (value.is_number()) {
        const float v = value.get<float>();
        return {v, v, v};
    }
    // Values of any other kind arrive here with no parts and get the fallback too. With a fallback
    // z of 1, "4,5" becomes {4, 5, 1}.
    if (parts.size() < 2 || parts.size() > 3) return fallback;
    return {parts[0], parts[1], parts.size() == 3 ? parts[2] : fallback.z};
}

void Tweener::ReadSettings(Tweener& tweener, const engine::Json& settings,
                           const std::string& templatePath) {
    if (!ReadEnum(settings, "mode", {"ONCE", "PING_PONG", "LOOP"}, tweener.mode)) {
        engine::Log::Warning("Unknown tween mode in '" + templatePath + "'");
    }
    if (settings.contains("easingType")) {
        const engine::Json& value = settings["easingType"];
        // A number is written out as text, so TryParse can take either form.
        const std::string text = value.is_string()   ? value.get<std::string>()
                                 : value.is_number() ? value.dump()
                                                     : std::string();
        if (!Easing::TryParse(text, tweener.easingType)) {
            engine::Log::Warning("Unknown easing type in '" + templatePath + "'");
        }
    }
    // Each current value is passed in as the default, so what the tweener was set to beforehand
    // matters for absent keys.
    tweener.ignoreTimescale =
        engine::json::Bool(settings, "ignoreTimescale", tweener.ignoreTimescale);
    tweener.initialDelay = engine::json::Float(settings, "initialDelay", tweener.initialDelay);
    tweener.repeatDelay = engine::json::Float(settings, "repeatDelay", tweener.repeatDelay);
    tweener.duration = engine::json::Float(settings, "duration", tweener.duration);
    tweener.playOnAwake = engine::json::Bool(settings, "playOnAwake", tweener.playOnAwake);
    tweener.initialValue = engine::json::Float(settings, "initialValue", tweener.initialValue);
}

}  // namespace tessel
