#pragma once

#include "engine/Component.h"

namespace engine {

// Sizes its node to what the node's group or label asks for.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { UNCONSTRAINED, MIN_SIZE, PREFERRED_SIZE };

    Fit GetFit(int axis) const { return m_fit[axis]; }
    void SetFit(int axis, Fit fit) { m_fit[axis] = fit; }

    void SetLayout(int axis);

protected:
    void LateUpdate() override;

private:
    Fit m_fit[2] = {Fit::UNCONSTRAINED, Fit::UNCONSTRAINED};
};

}  // namespace engine
