#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class Node;

enum class TextAlign { LEFT, CENTER, RIGHT };
enum class TextVAlign { TOP, MIDDLE, BOTTOM };

// One thing to draw, in canvas units (y up). Commands are kept in draw order: later ones are
// drawn over earlier ones.
struct DrawCommand {
    enum class Kind {
        QUAD,       // a picture, or a flat colour when `picture` is empty
        TEXT,       // a run of text laid out inside `corners`
        CLIP_PUSH,  // later commands are clipped to `clip` (already intersected with outer clips)
        CLIP_POP,
    };
    Kind kind = Kind::QUAD;
    const Node* node = nullptr;  // the node that drew it; for tests and picking
    const Component* source = nullptr;
    // Lower-left, upper-left, upper-right, lower-right; turned and scaled with the node.
    Vector2 corners[4];
    Color color;              // tint; alpha already includes every group opacity above the node
    std::string picture;      // picture path, e.g. "Atlases/TilesAtlas/Tile_Blue"
    float fillAmount = 1.0f;  // share of the picture shown, filled from the left
    bool sliced = false;      // stretch by the picture's nine-slice borders, keeping the corners
    // Text: one run of one style. `corners` are the run's box (line height tall, its advance
    // wide); `fontSize` is in canvas units with the node's scale applied; `baseline` is the
    // distance from the box's top to the baseline, in the same units.
    std::string text;
    std::string font;
    float fontSize = 0.0f;
    float baseline = 0.0f;
    TextAlign align = TextAlign::LEFT;
    TextVAlign valign = TextVAlign::TOP;
    Rect clip;  // CLIP_PUSH only

    bool operator==(const DrawCommand&) const = default;
};

class DrawList {
public:
    DrawList() = default;
    // A copy holds the commands, not the spare memory.
    DrawList(const DrawList& other) : m_commands(other.m_commands), m_clips(other.m_clips) {}
    DrawList& operator=(const DrawList& other) {
        m_commands = other.m_commands;
        m_clips = other.m_clips;
        return *this;
    }
    DrawList(DrawList&&) = default;
    DrawList& operator=(DrawList&&) = default;

    // The commands are kept aside for the next frame, so their texts need no new memory.
    void Clear();
    DrawCommand& Add(DrawCommand command) {
        m_commands.push_back(std::move(command));
        return m_commands.back();
    }
    // A new command with every field at its default, reusing a cleared command's memory.
    DrawCommand& Next();
    // A quad covering the node's rectangle.
    DrawCommand& AddQuad(const Node& node, const Component* source, Color color,
                         const std::string& picture = {});
    void PushClip(const Node& node, Rect worldRect);
    void PopClip(const Node& node);
    // The clip in force, or nothing when drawing is not clipped.
    const Rect* CurrentClip() const { return m_clips.empty() ? nullptr : &m_clips.back(); }

    const std::vector<DrawCommand>& Commands() const { return m_commands; }
    size_t Size() const { return m_commands.size(); }

    // Helpers for tests: the commands drawn by a node of that name.
    std::vector<const DrawCommand*> FindByNode(const std::string& nodeName) const;
    std::vector<const DrawCommand*> FindText(const std::string& fragment) const;

private:
    std::vector<DrawCommand> m_commands;
    std::vector<DrawCommand> m_spare;  // the last frame's commands, for Next
    size_t m_spareNext = 0;
    std::vector<Rect> m_clips;
};

}  // namespace engine
