/*
 * Runs a hexagon from its creation to the end of its pop. Create finds or builds the node, and
 * Init gives it a picture, the callbacks and, on request, a burst effect. The pointer handlers
 * pass input on only while the state is IDLE. Animate starts the way through ANIMATION_DELAY and
 * ANIMATING to DONE, which Update drives with a timer that SetState resets at each change. Only
 * Init sets IDLE again, so a popped tile no longer answers input.
 */
#include "play/Tile.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "play/PlayMotion.h"
#include "play/PlayServices.h"
#include "ui/tween/Easing.h"

namespace tessel {

using engine::Vector2;

// Indexed by the number behind Type, so the order here must follow the enum: LOCKED = 12 picks
// "TileLocked" and SLOT = 16 picks "TileSlot".
const std::array<const char*, Tile::TYPE_COUNT> Tile::SPRITE_NAMES = {
    "Tile00",     "Tile01",         "Tile02",     "Tile03",        "Tile04",   "Tile05",
    "Tile06",     "Tile07",         "Tile08",     "Tile09",        "Tile10",   "Tile11",
    "TileLocked", "TileBackground", "TileBorder", "TileFootprint", "TileSlot",
};

// The burst of a popping tile takes the colour of its picture ("Tile00".."Tile11").
const std::array<engine::Color32, Tile::PLAYABLE_COUNT> Tile::EFFECT_COLOR = {{
    {195, 20, 67, 255},
    {250, 113, 0, 255},
    {229, 239, 56, 255},
    {181, 210, 140, 255},
    {45, 152, 121, 255},
    {5, 246, 236, 255},
    {138, 176, 255, 255},
    {0, 68, 124, 255},
    {62, 11, 249, 255},
    {178, 111, 166, 255},
    {247, 156, 184, 255},
    {94, 60, 0, 255},
}};

// Colour 14 gives 14 % 12 = 2, PLAYABLE_02. Negative colours are caught first because % keeps the
// sign in C++: -1 would stay -1, which is no playable type.
Tile::Type Tile::PlayableType(int32_t color) {
    // Levels typed in by hand may hold more than twelve pieces; their colours wrap round.
    return static_cast<Type>(color < 0 ? 0 : color % PLAYABLE_COUNT);
}

Tile* Tile::Create(engine::Node* parent, Type type, Callback downCallback, Callback upCallback,
                   Callback dragCallback, Callback clickCallback, bool animating) {
    engine::Node* node = engine::Templates::Instantiate(TEMPLATE, parent);
    if (!node) {
        // A missing template must not stop the level: a bare tile does the same job.
        node = engine::Node::Create("Tile", parent);
        node->AddComponent<engine::Image>();
    }
    node->SetLocalScale(1.0f);
    node->SetAnchoredPosition({});
    Tile* tile = node->GetComponent<Tile>();
    // The bare node made above has no Tile yet, and a template may come without one too.
    if (!tile) tile = node->AddComponent<Tile>();
    tile->Init(type, std::move(downCallback), std::move(upCallback), std::move(dragCallback),
               std::move(clickCallback), animating);
    return tile;
}

void Tile::Init(Type type, Callback down, Callback up, Callback drag, Callback click,
                bool animating) {
    m_image = GetNode()->GetComponent<engine::Image>();
    if (!m_image) m_image = GetNode()->AddComponent<engine::Image>();
    // The bounding boxes of neighbouring hexagons overlap, so a hit test by rectangle could give a
    // press near an edge to the wrong tile.
    m_image->SetHitShape(engine::Image::HitShape::HEXAGON);
    SetType(type);
    m_pointerDownCallback = std::move(down);
    m_pointerUpCallback = std::move(up);
    m_dragCallback = std::move(drag);
    m_clickCallback = std::move(click);
    // Tests the members because the parameters were moved from above. A tile without callbacks is
    // no raycast target, so it does not catch presses meant for something else.
    m_image->SetRaycastTarget(m_pointerDownCallback || m_pointerUpCallback || m_dragCallback ||
                              m_clickCallback);
    // Must follow SetType: the burst takes its colour from m_type here, and a later SetType does
    // not recolour it.
    if (animating) LoadParticleEffect();
    m_state = State::IDLE;
    m_timer = 0.0f;
}

void Tile::SetType(Type type) {
    m_type = type;
    // Before Init there is no image; the type is kept all the same.
    if (!m_image) return;
    // Keeps the index inside SPRITE_NAMES when the type was cast from a number out of range;
    // m_type itself keeps the raw value.
    const int index = std::clamp(static_cast<int>(type), 0, TYPE_COUNT - 1);
    m_image->SetPicture(std::string(ATLAS) + "/" + SPRITE_NAMES[static_cast<size_t>(index)]);
    m_image->SetNativeSize();
}

Vector2 Tile::position() const {
    return GetNode()->GetAnchoredPosition();
}

void Tile::SetPosition(Vector2 position) {
    GetNode()->SetAnchoredPosition(position);
}

float Tile::alpha() const {
    return m_image ? m_image->GetAlpha() : 0.0f;
}

void Tile::SetAlpha(float alpha) {
    if (m_image) m_image->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

// The pop never starts inside this call: even with a delay of 0 it waits for the next Update.
void Tile::Animate(float delay) {
    m_animationDelayDuration = delay;
    SetState(State::ANIMATION_DELAY);
}

void Tile::LoadParticleEffect() {
    const int type = static_cast<int>(m_type);
    // Only playable types have an entry in EFFECT_COLOR. The others get no burst, but Animate
    // still scales and fades them.
    if (type < 0 || type >= PLAYABLE_COUNT) return;
    m_effect = engine::Templates::Instantiate(EFFECT_TEMPLATE, GetNode());
    if (!m_effect) return;
    m_effect->SetLocalScale(1.0f);
    m_effect->SetAnchoredPosition({});
    m_particleSystems = m_effect->GetComponentsInChildren<engine::ParticleSystem>(true);
    const engine::Color32 c = EFFECT_COLOR[static_cast<size_t>(type)];
    const engine::Color colour = engine::Color::FromBytes(c.r, c.g, c.b, c.a);
    // Stopped and emptied, so that no particle shows before SetState(ANIMATING) plays the systems.
    for (engine::ParticleSystem* system : m_particleSystems) {
        system->SetStartColorRange(colour, engine::Color::White());
        system->Stop();
        system->Clear();
    }
    m_effect->SetActive(false);
}

void Tile::SetState(State state) {
    m_state = state;
    // Makes m_timer the time spent in the current state. What ran over is dropped: a delay of 0.10
    // s noticed at 0.11 s still starts the animation at 0.
    m_timer = 0.0f;
    if (state == State::ANIMATING) {
        PlayServices::PlaySound("tilePop", 0.15f, 1.0f);
        if (m_effect) {
            // LoadParticleEffect left the effect inactive, so it is switched on before its systems
            // play.
            m_effect->SetActive(true);
            for (engine::ParticleSystem* system : m_particleSystems)
                system->Play();
        }
    }
}

void Tile::Update() {
    if (m_state == State::IDLE || m_state == State::DONE) return;
    m_timer += engine::Time::UnscaledDeltaTime();
    if (m_state == State::ANIMATION_DELAY) {
        if (m_timer >= m_animationDelayDuration) SetState(State::ANIMATING);
        // Fall through so a tile whose delay ended shows its first animation frame now.
    }
    if (m_state == State::ANIMATING) {
        const float t = m_timer;
        GetNode()->SetLocalScale(EaseOutCubic(1.0f, 1.5f, t, ANIMATION_DURATION));
        SetAlpha(EaseOutCubic(1.0f, 0.0f, t, ANIMATION_DURATION));
        // Checked after drawing, so the frame that reaches 0.25 s is still applied. After that the
        // tile is left as it is; nothing here removes its node.
        if (t >= ANIMATION_DURATION) SetState(State::DONE);
    }
}

void Tile::OnPointerDown(engine::PointerEventData&) {
    // A press with a second finger down is not passed on. Up and drag have no such check, so an
    // owner can get an up without a down before it.
    if (m_state != State::IDLE || engine::Input::TouchCount() > 1) return;
    if (m_pointerDownCallback) m_pointerDownCallback(*this);
}

void Tile::OnPointerUp(engine::PointerEventData&) {
    if (m_state != State::IDLE) return;
    if (m_pointerUpCallback) m_pointerUpCallback(*this);
}

void Tile::OnDrag(engine::PointerEventData&) {
    if (m_state != State::IDLE) return;
    if (m_dragCallback) m_dragCallback(*this);
}

void Tile::OnPointerClick(engine::PointerEventData& e) {
    // Letting go at the end of a drag is not a click; otherwise dropping something would also
    // count as a tap.
    if (m_state != State::IDLE || e.dragging) return;
    if (m_clickCallback) m_clickCallback(*this);
}

}  // namespace tessel
