/*
 * Declares the popup's steps, how long each lasts and what it remembers between them. The state
 * and its timer drive the sequence, while the selected index and item tie the tapped box to its
 * prize. The pack, the item and the interface nodes are held as plain pointers that the popup does
 * not own.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/framework/Popup.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace tessel {

class GachaGiftElement;
struct GachaItem;
struct GachaPack;

// The gift pack: three boxes; the player taps one, it bursts open, the other two show what
// could have been, fade away, and the chosen prize glides to the centre and is awarded.
class GachaPopup : public Popup {
public:
    enum class State {
        INITIAL = 0,
        IDLE = 1,
        SELECTED_OPEN_ANIMATION = 2,
        SELECTED_OPEN_ANIMATION_DELAY = 3,
        OTHERS_OPEN_ANIMATION = 4,
        OTHERS_OPEN_ANIMATION_DELAY = 5,
        OTHERS_HIDE_ANIMATION = 6,
        OTHERS_HIDE_ANIMATION_DELAY = 7,
        SELECTED_FOCUS_ANIMTION = 8,
        SELECTED_FOCUS_ANIMTION_DELAY = 9,
        DONE = 10,
    };
    // Seconds per state, indexed by the enum's value, so both must keep the same order and length.
    // Negative entries wait for a tap or a box's callback. The zeros at 6 and 7 let the chosen
    // prize start moving two updates after the others begin to fade.
    static constexpr std::array<float, 11> STATE_DURATION = {
        0.0f, -1.0f, -1.0f, 0.25f, -1.0f, 0.75f, 0.0f, 0.0f, -1.0f, 0.25f, -1.0f};
    static constexpr float ALPHA_SMOOTH_TIME = 0.15f;

    State state() const { return m_state; }
    const std::vector<GachaGiftElement*>& gifts() const { return m_gifts; }
    int selectedGiftIndex() const { return m_selectedGiftIndex; }
    const GachaItem* selectedItem() const { return m_selectedItem; }
    bool awarded() const { return m_awarded; }

protected:
    void OnInit() override;
    void OnShow(const Param& param) override;
    void OnHide() override;
    void OnUpdate() override;
    void OnButtonClicked(const std::string& name) override;

private:
    void SetState(State state);
    void OnGiftClicked(GachaGiftElement* selected);
    void OnGiftAnimationComplete(GachaGiftElement* element);
    void Award();
    void SkipAnimation();
    void SmoothAlpha(engine::CanvasGroup* group, float target);

    State m_state = State::INITIAL;
    float m_timer = 0.0f;
    std::string m_gachaPackID;
    const GachaPack* m_gachaPack = nullptr;
    engine::Node* m_giftContainer = nullptr;
    std::vector<GachaGiftElement*> m_gifts;
    // Compared with each box's index(), and -1 matches none until a box is tapped.
    int m_selectedGiftIndex = -1;
    // Points into the items of m_gachaPack, so it is valid only as long as that pack is.
    const GachaItem* m_selectedItem = nullptr;
    bool m_awarded = false;
    engine::CanvasGroup* m_rays = nullptr;
    engine::CanvasGroup* m_textContainer = nullptr;
    engine::CanvasGroup* m_buttonContainer = nullptr;
    engine::Node* m_confettiEffect = nullptr;
    engine::Node* m_skipButton = nullptr;
    // Shared by the text, rays and button fades, of which each state runs at most one.
    float m_alphaAnimationVelocity = 0.0f;
};

}  // namespace tessel
