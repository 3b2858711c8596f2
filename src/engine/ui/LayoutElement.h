#pragma once

#include "engine/Component.h"

namespace engine {

// Per-child overrides for layout groups. A negative size leaves what the child would otherwise
// report.
class LayoutElement : public Component {
public:
    bool GetIgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }
    // Axis 0 is the width, 1 the height.
    float GetMinSize(int axis) const { return m_min[axis]; }
    void SetMinSize(int axis, float size) { m_min[axis] = size; }
    float GetPreferredSize(int axis) const { return m_preferred[axis]; }
    void SetPreferredSize(int axis, float size) { m_preferred[axis] = size; }
    float GetFlexibleSize(int axis) const { return m_flexible[axis]; }
    void SetFlexibleSize(int axis, float size) { m_flexible[axis] = size; }

private:
    bool m_ignoreLayout = false;
    float m_min[2] = {-1.0f, -1.0f};
    float m_preferred[2] = {-1.0f, -1.0f};
    float m_flexible[2] = {-1.0f, -1.0f};
};

}  // namespace engine
