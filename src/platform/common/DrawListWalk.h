#pragma once

#include <algorithm>

#include "engine/DrawList.h"

namespace platform {

// A frame's draw list in draw order, as every renderer walks it: quads to `quad`, text runs to
// `text`, and the clip in force to `clip` (null when none) as clips begin and end; a pop carries
// the clip it returns to. Nothing is drawn while `clipEmpty()` says the clip leaves no pixel.
template <class Quad, class Text, class Clip, class ClipEmpty>
void WalkDrawList(const engine::DrawList& list, Quad&& quad, Text&& text, Clip&& clip,
                  ClipEmpty&& clipEmpty) {
    using engine::DrawCommand;
    int depth = 0;
    clip(nullptr);
    for (const DrawCommand& c : list.Commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::QUAD:
                if (!clipEmpty()) quad(c);
                break;
            case DrawCommand::Kind::TEXT:
                if (!clipEmpty()) text(c);
                break;
            case DrawCommand::Kind::CLIP_PUSH:
                ++depth;
                clip(&c.clip);
                break;
            case DrawCommand::Kind::CLIP_POP:
                depth = std::max(0, depth - 1);
                clip(depth > 0 ? &c.clip : nullptr);
                break;
        }
    }
}

}  // namespace platform
