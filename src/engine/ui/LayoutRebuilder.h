#pragma once

namespace engine {

class Node;

// What a node asks of a layout along one axis (0 horizontal, 1 vertical).
struct LayoutSize {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Layout passes. Groups and size fitters lay their subtree out once a frame, after every
// component's update; code that must read the result at once (to scroll to an element, say)
// forces a pass.
class LayoutRebuilder {
public:
    // Lays out `root` and everything below it now: widths first, then heights (a wrapped
    // text's height depends on its width).
    static void ForceRebuild(Node* root);
    // What the node reports to a group: its own group's totals, else its label's or picture's
    // size, then its layout element's overrides.
    static LayoutSize GetLayoutSize(const Node& node, int axis);
    // Whether a live layout group or size fitter sits on the node.
    static bool IsController(const Node& node);
    // Whether no node above this one is a controller: such a node lays out its own subtree.
    static bool IsLayoutRoot(const Node& node);
    // Places a child from its parent's top-left corner along one axis, and sizes it when
    // `size` is not negative; the child's anchors move to that corner on that axis.
    static void SetChildAlongAxis(Node& child, int axis, float position, float size = -1.0f);
};

}  // namespace engine
