#pragma once

#include "engine/Component.h"

namespace engine {

// Clips the drawing and the pointer of everything below its node to the node's rectangle.
class RectMask : public Component {
public:
    RectMask() : Component(TRAIT_MASK) {}
};

}  // namespace engine
