#pragma once

namespace engine {

class DrawList;
class World;

// Turns the world into the frame's draw list: every active node in draw order (scenes in load
// order, parents before children, children in order), group opacity multiplied down the tree,
// masks pushed as clip rectangles.
class DrawPass {
public:
    static void Build(const World& world, DrawList& list);
};

}  // namespace engine
