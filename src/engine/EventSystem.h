#pragma once

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/PointerEvents.h"

namespace engine {

class Graphic;
class Selectable;
class World;

// Routes the pointer to the scene: finds the top-most graphic under it in draw order (groups
// that do not block raycasts, and masks, are honoured) and sends down, up, click, enter, exit
// and drag events to the handlers above it.
class EventSystem {
public:
    // Movement beyond this many canvas units after a press starts a drag.
    static constexpr float DRAG_THRESHOLD = 12.0f;

    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void Process(const InputFrame& frame);
    // The top-most graphic under a canvas point, or null.
    const Graphic* Raycast(Vector2 position) const;
    // The node under the pointer and the one holding the press, for tests and tooling.
    Node* HoveredNode() const { return m_hovered; }
    Node* PressedNode() const { return m_press; }
    bool IsDragging() const { return m_dragging; }
    // Forget nodes that are about to go away.
    void Forget(const Node* node);

    // --- keyboard focus ---
    // Tab and Shift+Tab move the focus through the controls the player can reach in reading
    // order (top to bottom, then left to right), the arrow keys to the nearest one in their
    // direction, and Return or Space activate the focused control (Return with nothing focused
    // acts on the default control). A control is reachable when
    // it is live and interactable and the pointer would hit it at its centre, so controls under
    // a popup, the fader or an open list are skipped. A pointer press takes the focus away (it
    // shows only while the keyboard is in use); a focused control that goes away loses it.
    static EventSystem* Current() { return s_current; }
    Node* GetSelected() const { return m_selected; }
    // Tells the old node's deselect handlers and the new one's select handlers.
    void SetSelected(Node* node);
    // The reachable controls in reading order.
    std::vector<Selectable*> FocusCandidates() const;
    bool IsReachable(const Selectable& control) const;
    // The first reachable control marked as default: Return acts on it while nothing is focused.
    Selectable* DefaultControl() const;

    // How the focused control is marked on screen: two rings around its rectangle, drawn just
    // after it (so a popup above still covers it). A dark outer and a light inner ring keep the
    // mark readable on any background. Empty pictures draw nothing.
    struct FocusMark {
        std::string outerPicture, innerPicture;  // nine-slice ring pictures
        Color outerColor = Color::Black();
        Color innerColor = Color::White();
        float outerMargin = 16.0f;  // canvas units outside the control's rectangle
        float innerMargin = 8.0f;
    };
    static void SetFocusMark(const FocusMark& mark);
    static const FocusMark& GetFocusMark();

private:
    void Move(Vector2 position);
    void Press(Vector2 position, int button);
    void Release(Vector2 position, int button);
    void Leave();
    void UpdateHover(Node* target);
    void FillEvent(Vector2 position, Node* target);
    void ProcessKeys(const InputFrame& frame);
    void MoveFocus(Vector2 direction);
    void StepFocus(int step);

    World& m_world;
    static inline EventSystem* s_current = nullptr;
    EventSystem* m_previous = nullptr;
    Node* m_selected = nullptr;
    PointerEventData m_event;
    Vector2 m_lastPosition;
    Node* m_hovered = nullptr;
    std::vector<Node*> m_hoverChain;
    Node* m_press = nullptr;        // handler node of the press
    Node* m_clickTarget = nullptr;  // handler node that would take the click
    Node* m_drag = nullptr;         // handler node for the drag
    int m_pressButton = -1;
    bool m_dragging = false;
    bool m_clickEligible = false;
};

}  // namespace engine
