/*
 * Moves a content node inside a viewport by drag, wheel or normalized position, with inertia and
 * an elastic or hard edge. Positions are compared in the viewport's local space, and MoveContent
 * converts the resulting step for the content's parent. The drag and wheel handlers ask Offset how
 * far a step would overshoot before applying it. LateUpdate measures the speed during a drag and
 * afterwards lets the content coast or return to its edge. OnValueChanged is raised after each
 * move made here.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr float SETTLE_DISTANCE = 0.01f;  // interface units

// Visible part of a stretch past the edge, with the sign of the stretch. It grows ever more slowly
// and stays below the view size: 100 past the edge of a view of 100 shows (1 - 1 / 1.55) * 100,
// about 35.5.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

Node* ScrollView::GetViewport() const {
    Node* viewport = m_viewport.Get();
    return viewport ? viewport : GetNode();
}

bool ScrollView::Usable() const {
    return m_content && GetViewport() && IsActiveAndEnabled();
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Rect r = GetViewport()->GetRect();
    return {r.Min(), r.Max()};
}

// The box around all four corners in viewport space, so a rotated or scaled content is measured as
// it appears there.
ScrollView::Bounds ScrollView::ContentBounds() const {
    Vector2 corners[4];
    m_content->GetWorldCorners(corners);
    const Affine2 toView = GetViewport()->WorldToLocal();
    Bounds b{toView.Apply(corners[0]), toView.Apply(corners[0])};
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = toView.Apply(corners[i]);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

float ScrollView::GetNormalized(int axis) const {
    if (!m_content || !GetViewport()) return axis == 1 ? 1.0f : 0.0f;
    const Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    const float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    if (hidden <= 0.0f) return axis == 1 ? 1.0f : 0.0f;
    // Vertical 0 is the bottom and 1 the top. With 200 hidden and the content's lower edge 50
    // below the view's, the result is 0.25. It leaves the range 0 to 1 while the content is past
    // an edge.
    return (Axis(v.min, axis) - Axis(c.min, axis)) / hidden;
}

void ScrollView::SetNormalized(int axis, float value) {
    if (!m_content || !GetViewport()) return;
    const Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    const float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    float target;
    if (hidden <= 0.0f) {
        // Resting place of a short content: its top (or left) at the viewport's.
        target = axis == 1 ? Axis(v.max, 1) - Axis(c.Size(), 1) : Axis(v.min, 0);
    } else {
        target = Axis(v.min, axis) - math::Clamp01(value) * hidden;
    }
    Vector2 delta;
    Axis(delta, axis) = target - Axis(c.min, axis);
    // Already in place: no event, and any speed is kept.
    if (delta == Vector2{}) return;
    MoveContent(delta);
    // Leftover speed would carry the content away from the position just set.
    m_velocity = {};
    OnValueChanged.Raise(GetNormalizedPosition());
}

// Each axis moves and reports on its own, so listeners may hear twice; the second event has both
// axes in place.
void ScrollView::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollView::MoveContent(Vector2 delta) {
    // Viewport space to the content's parent space.
    const Vector2 world = GetViewport()->LocalToWorld().ApplyVector(delta);
    Node* parent = m_content->GetParent();
    const Vector2 local = parent ? parent->WorldToLocal().ApplyVector(world) : world;
    m_content->SetAnchoredPosition(m_content->GetAnchoredPosition() + local);
}

// Correction that brings the content back to the edge after a step of `delta`; zero when it stays
// in bounds, and on a locked axis. With a view from 0 to 100 and content from 0 to 300, a step of
// 20 to the right leaves a gap of 20 and returns -20.
Vector2 ScrollView::Offset(Vector2 delta) const {
    Vector2 offset;
    if (m_movement == Movement::UNRESTRICTED) return offset;
    Bounds c = ContentBounds();
    const Bounds v = ViewBounds();
    // A content smaller than the view behaves as if it filled it from the top left.
    if (c.Size().x < v.Size().x) c.max.x = c.min.x + v.Size().x;
    if (c.Size().y < v.Size().y) c.min.y = c.max.y - v.Size().y;
    c.min += delta;
    c.max += delta;
    if (m_horizontal) {
        if (c.min.x > v.min.x) {
            offset.x = v.min.x - c.min.x;
        } else if (c.max.x < v.max.x) {
            offset.x = v.max.x - c.max.x;
        }
    }
    if (m_vertical) {
        if (c.max.y < v.max.y) {
            offset.y = v.max.y - c.max.y;
        } else if (c.min.y > v.min.y) {
            offset.y = v.min.y - c.min.y;
        }
    }
    return offset;
}

void ScrollView::OnPointerDown(PointerEventData&) {
    m_velocity = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !Usable()) return;
    m_dragging = true;
    m_velocity = {};
    // Starts from the press, not the current position, so the distance covered before the drag was
    // recognized is not lost.
    m_pointerStart = GetViewport()->InverseTransformPoint(e.pressPosition);
    m_contentStart = ContentBounds().min;
}

void ScrollView::OnDrag(PointerEventData& e) {
    if (!m_dragging || !Usable()) return;
    const Vector2 pointer = GetViewport()->InverseTransformPoint(e.position);
    // Worked out from the start of the drag rather than the last event, so rounding does not add
    // up and a stretched content follows the pointer back exactly.
    Vector2 wanted = m_contentStart + (pointer - m_pointerStart);
    if (!m_horizontal) wanted.x = m_contentStart.x;
    if (!m_vertical) wanted.y = m_contentStart.y;
    const Bounds c = ContentBounds();
    Vector2 delta = wanted - c.min;
    const Vector2 offset = Offset(delta);
    // This pulls the content fully to the edge, which is all a clamped view needs. An elastic one
    // then lets a damped part out again: 100 too far in a view of 100 ends about 35.5 past the
    // edge.
    delta += offset;
    if (m_movement == Movement::ELASTIC) {
        const Bounds v = ViewBounds();
        if (offset.x != 0.0f) delta.x -= RubberDelta(offset.x, v.Size().x);
        if (offset.y != 0.0f) delta.y -= RubberDelta(offset.y, v.Size().y);
    }
    if (delta == Vector2{}) return;
    MoveContent(delta);
    OnValueChanged.Raise(GetNormalizedPosition());
}

// The speed is kept, as LateUpdate coasts on it.
void ScrollView::OnEndDrag(PointerEventData& e) {
    if (e.button == 0) m_dragging = false;
}

void ScrollView::OnScroll(PointerEventData& e) {
    if (!Usable()) return;
    const float amount = e.scrollDelta * m_scrollSensitivity;
    Vector2 delta;
    if (m_vertical) {
        delta.y = -amount;  // away from the user shows what is above
    } else if (m_horizontal) {
        delta.x = amount;
    }
    // The wheel stops at the edge even in an elastic view. At the edge the step becomes zero and
    // nothing is reported.
    if (m_movement != Movement::UNRESTRICTED) delta += Offset(delta);
    if (delta == Vector2{}) return;
    m_velocity = {};
    MoveContent(delta);
    OnValueChanged.Raise(GetNormalizedPosition());
}

void ScrollView::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    // The stored position would be stale after enabling again and give a false speed.
    m_hasPrevious = false;
}

void ScrollView::LateUpdate() {
    if (!Usable()) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 min = ContentBounds().min;
    if (!m_dragging && dt > 0.0f) {
        Vector2 offset = Offset({});
        // Within a hair of the edge is at the edge: conversions between spaces round.
        if (std::fabs(offset.x) < SETTLE_DISTANCE) offset.x = 0.0f;
        if (std::fabs(offset.y) < SETTLE_DISTANCE) offset.y = 0.0f;
        if (offset != Vector2{} || m_velocity != Vector2{}) {
            Vector2 delta;
            for (int axis = 0; axis < 2; ++axis) {
                if ((axis == 0 && !m_horizontal) || (axis == 1 && !m_vertical)) {
                    Axis(m_velocity, axis) = 0.0f;
                    continue;
                }
                float& v = Axis(m_velocity, axis);
                const float off = Axis(offset, axis);
                if (m_movement == Movement::ELASTIC && off != 0.0f) {
                    const float now = Axis(min, axis);
                    const float next = SmoothDamp(now, now + off, v, m_elasticity, dt);
                    Axis(delta, axis) = next - now;
                    // The spring only nears its rest; close enough, land on it, or the content
                    // creeps (and reports moving) for ever.
                    if (std::fabs(now + off - next) < SETTLE_DISTANCE) {
                        Axis(delta, axis) = off;
                        v = 0.0f;
                    }
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                } else if (m_inertia) {
                    // The rate is the part of the speed left after one second, whatever the frame
                    // rate: at 0.25, half a second leaves half. Below 1 unit per second the
                    // content stops, since the decay alone would never reach zero.
                    v *= std::pow(m_decelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    Axis(delta, axis) = v * dt;
                } else {
                    v = 0.0f;
                }
            }
            // Cuts a coasting step at the edge, and brings back at once a content that was already
            // past it.
            if (m_movement == Movement::CLAMPED) delta += Offset(delta);
            if (delta != Vector2{}) {
                MoveContent(delta);
                OnValueChanged.Raise(GetNormalizedPosition());
            }
        }
    }
    if (m_dragging && m_inertia && dt > 0.0f && m_hasPrevious) {
        const Vector2 fresh = (min - m_previousMin) / dt;
        // Blends in the newest speed, so one uneven frame does not decide the throw: a frame of
        // 0.02 s counts for 20 percent, one of 0.1 s or more replaces the old value.
        m_velocity = Vector2::Lerp(m_velocity, fresh, std::min(1.0f, dt * 10.0f));
    }
    // Measured again because the content may have moved above. Stored outside drags too, so the
    // first frame of a drag has a recent position to compare with.
    m_previousMin = ContentBounds().min;
    m_hasPrevious = true;
}

}  // namespace engine
