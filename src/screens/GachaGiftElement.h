#pragma once

#include <array>
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class Node;
}  // namespace engine

namespace tessel {

struct GachaPack;

// One gift box of the gift-pack popup: it glows while waiting, shakes and bursts open to show
// its prize, and then either fades away or glides to the centre.
class GachaGiftElement : public engine::Component {
public:
    enum class State {
        IDLE = 0,
        BOX_SHAKING = 1,
        BOX_SHAKING_DELAY = 2,
        BOX_DISAPPEARING = 3,
        BOX_DISAPPEARING_DELAY = 4,
        PRIZE_VISIBLE = 5,
        PRIZE_DISAPPEARING = 6,
        PRIZE_DISAPPEARING_DELAY = 7,
        PRIZE_MOVING_TO_CENTER = 8,
        PRIZE_MOVING_TO_CENTER_DELAY = 9,
        DONE = 10,
    };
    using Callback = std::function<void(GachaGiftElement*)>;

    // Seconds each state lasts; negative: until something else moves it on.
    static constexpr std::array<float, 11> STATE_DURATION = {-1.0f, 0.5f, 0.15f, 0.5f,  0.0f, -1.0f,
                                                             0.5f,  0.0f, 0.5f,  0.25f, -1.0f};
    static constexpr float BOX_SHAKE_INTENSITY = 10.0f;
    static constexpr std::array<engine::Vector2, 3> POSITION = {
        engine::Vector2{-245.0f, 0.0f}, engine::Vector2{0.0f, 0.0f}, engine::Vector2{245.0f, 0.0f}};

    // The pack's gift template under `parent`, ready; null when the template cannot be built.
    static GachaGiftElement* Create(engine::Node* parent, const GachaPack& pack, int index,
                                    Callback clickCallback, Callback animationCompleteCallback);

    void Init(int index, Callback clickCallback, Callback animationCompleteCallback);
    void Open(bool selected);
    void Hide() { SetState(State::PRIZE_DISAPPEARING); }
    void Focus();
    void Skip();

    int value() const { return m_value; }
    void value(int hints);
    int index() const { return m_index; }
    bool selectedByUser() const { return m_selectedByUser; }
    State state() const { return m_state; }

protected:
    void Update() override;

private:
    void SetState(State state);
    void OnPointerClicked();

    State m_state = State::IDLE;
    float m_timer = 0.0f;
    int m_index = 0;
    int m_value = 0;
    bool m_selectedByUser = false;
    Callback m_clickCallback;
    Callback m_animationCompleteCallback;
    engine::CanvasGroup* m_prizeContainer = nullptr;
    engine::Label* m_prizeCounterText = nullptr;
    engine::CanvasGroup* m_boxContainer = nullptr;
    engine::Image* m_boxGlow = nullptr;
    // Shown around the prize of the box the player chose, so the three open boxes still tell
    // which one was theirs.
    engine::Node* m_selectedMark = nullptr;
    engine::Vector2 m_boxRest{};
};

}  // namespace tessel
