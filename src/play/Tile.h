#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine {
class Image;
class Node;
class ParticleSystem;
}  // namespace engine

namespace tessel {

// One hexagon: a piece's tile, a board cell (background, border, footprint, locked), a palette
// slot's silhouette or a hint ghost's tile. Passes pointer input on to its owner and plays the
// pop-and-burst of the victory sequence.
class Tile : public engine::Component,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler,
             public engine::IDragHandler,
             public engine::IPointerClickHandler {
public:
    enum class Type : int32_t {
        PLAYABLE_00 = 0,
        PLAYABLE_01,
        PLAYABLE_02,
        PLAYABLE_03,
        PLAYABLE_04,
        PLAYABLE_05,
        PLAYABLE_06,
        PLAYABLE_07,
        PLAYABLE_08,
        PLAYABLE_09,
        PLAYABLE_10,
        PLAYABLE_11,
        LOCKED = 12,
        BACKGROUND = 13,
        BORDER = 14,
        FOOTPRINT = 15,
        SLOT = 16,
    };
    enum class State { IDLE = 0, ANIMATION_DELAY = 1, ANIMATING = 2, DONE = 3 };

    using Callback = std::function<void(Tile&)>;

    static constexpr int TYPE_COUNT = 17;
    static constexpr int PLAYABLE_COUNT = 12;
    static constexpr float ANIMATION_DURATION = 0.25f;
    static const std::array<const char*, TYPE_COUNT> SPRITE_NAMES;
    static const std::array<engine::Color32, PLAYABLE_COUNT> EFFECT_COLOR;
    static constexpr const char* ATLAS = "Atlases/TilesAtlas";
    static constexpr const char* TEMPLATE = "Prefabs/Game/Tile";
    static constexpr const char* EFFECT_TEMPLATE = "Prefabs/VisualEffects/TileDisappearEffect";

    // A tile from its template under `parent`, at the parent's origin with scale 1. It takes
    // pointer input only when a callback is given, and carries the burst effect when
    // `animating`.
    static Tile* Create(engine::Node* parent, Type type, Callback downCallback = nullptr,
                        Callback upCallback = nullptr, Callback dragCallback = nullptr,
                        Callback clickCallback = nullptr, bool animating = false);
    // The playable type of a piece colour; colours past 11 wrap round, negative ones are 0.
    static Type PlayableType(int32_t color);

    Type type() const { return m_type; }
    void SetType(Type type);
    State state() const { return m_state; }
    engine::Vector2 position() const;
    void SetPosition(engine::Vector2 position);
    float alpha() const;
    void SetAlpha(float alpha);
    bool animating() const {
        return m_state == State::ANIMATION_DELAY || m_state == State::ANIMATING;
    }
    // Pops after `delay` seconds.
    void Animate(float delay);
    engine::Image* image() const { return m_image; }
    const std::vector<engine::ParticleSystem*>& particleSystems() const {
        return m_particleSystems;
    }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void Update() override;

private:
    void Init(Type type, Callback down, Callback up, Callback drag, Callback click, bool animating);
    void LoadParticleEffect();
    void SetState(State state);

    Type m_type = Type::BACKGROUND;
    State m_state = State::IDLE;
    float m_timer = 0.0f;
    float m_animationDelayDuration = 0.0f;
    engine::Image* m_image = nullptr;
    engine::Node* m_effect = nullptr;
    std::vector<engine::ParticleSystem*> m_particleSystems;
    Callback m_pointerDownCallback;
    Callback m_pointerUpCallback;
    Callback m_dragCallback;
    Callback m_clickCallback;
};

}  // namespace tessel
