/*
 * Answers the default hit test through the graphic's node, which must exist.
 */
#include "engine/Graphic.h"

#include "engine/Node.h"

namespace engine {

bool Graphic::HitTest(Vector2 world) const {
    return GetNode()->ContainsWorldPoint(world);
}

}  // namespace engine
