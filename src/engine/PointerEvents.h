#pragma once

#include "engine/Math.h"

namespace engine {

class Node;

// What a pointer handler is told. Positions are in canvas units (y up).
struct PointerEventData {
    Vector2 position;
    Vector2 delta;          // movement since the previous pointer event
    Vector2 pressPosition;  // where the pointer went down
    int button = 0;
    bool dragging = false;
    float scrollDelta = 0.0f;
    Node* target = nullptr;        // the graphic's node the pointer is over
    Node* pointerPress = nullptr;  // the node that took the press
    Node* pointerDrag = nullptr;   // the node that takes the drag
    bool used = false;             // a handler may mark the event as handled
};

// A component takes pointer events by deriving from these. Events go to the nearest node, from
// the top-most graphic under the pointer up through its parents, that has a live component
// taking that kind of event; every such component of that node receives it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Up over the node that took the press, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Keyboard focus: the node the keys act on (see EventSystem::GetSelected). Every live
// component of a node that gains or loses the focus is told.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
