/*
 * Records a frame's drawing as a flat list of commands, with clip regions as push and pop entries
 * between the quads. Clear starts a frame, and Next supplies each new command, reusing string
 * memory from the previous frame. Commands keep plain pointers to their nodes, so the nodes must
 * outlive any use of the list.
 */
#include "engine/DrawList.h"

#include "engine/Node.h"

namespace engine {

void DrawList::Clear() {
    // A frame draws much what the last one drew: its commands wait in order to lend their
    // texts' memory to the next frame's.
    std::swap(m_commands, m_spare);
    m_commands.clear();
    m_spareNext = 0;
    m_clips.clear();
}

// The returned reference is good only until the next command is added, which may move the whole
// vector.
DrawCommand& DrawList::Next() {
    DrawCommand& command = m_commands.emplace_back();
    if (m_spareNext < m_spare.size()) {
        // Only the texts hold memory worth keeping; every other field starts at its default.
        DrawCommand& spare = m_spare[m_spareNext++];
        command.picture = std::move(spare.picture);
        command.text = std::move(spare.text);
        command.font = std::move(spare.font);
        // Moving brings the old buffer over, and clearing removes last frame's text while, in
        // common library implementations, keeping the capacity.
        command.picture.clear();
        command.text.clear();
        command.font.clear();
    }
    return command;
}

DrawCommand& DrawList::AddQuad(const Node& node, const Component* source, Color color,
                               const std::string& picture) {
    DrawCommand& command = Next();
    command.kind = DrawCommand::Kind::QUAD;
    command.node = &node;
    command.source = source;
    node.GetWorldCorners(command.corners);
    command.color = color;
    command.picture = picture;
    return command;
}

void DrawList::PushClip(const Node& node, Rect worldRect) {
    // Each stored clip is already cut to the one around it, so the top of the stack alone
    // describes the visible area.
    const Rect clip = m_clips.empty() ? worldRect : Rect::Intersect(m_clips.back(), worldRect);
    m_clips.push_back(clip);
    DrawCommand& command = Next();
    command.kind = DrawCommand::Kind::CLIP_PUSH;
    command.node = &node;
    command.clip = clip;
}

void DrawList::PopClip(const Node& node) {
    if (!m_clips.empty()) m_clips.pop_back();
    DrawCommand& command = Next();
    command.kind = DrawCommand::Kind::CLIP_POP;
    command.node = &node;
    // The command carries the clip to return to. After the outermost pop there is none, and the
    // field keeps its default.
    if (!m_clips.empty()) command.clip = m_clips.back();
}

// The pointers lead into the command vector, so adding a command or calling Clear can invalidate
// them; the same goes for FindText.
std::vector<const DrawCommand*> DrawList::FindByNode(const std::string& nodeName) const {
    std::vector<const DrawCommand*> found;
    for (const auto& c : m_commands) {
        if (c.node && c.node->GetName() == nodeName &&
            (c.kind == DrawCommand::Kind::QUAD || c.kind == DrawCommand::Kind::TEXT)) {
            found.push_back(&c);
        }
    }
    return found;
}

std::vector<const DrawCommand*> DrawList::FindText(const std::string& fragment) const {
    std::vector<const DrawCommand*> found;
    for (const auto& c : m_commands) {
        if (c.kind == DrawCommand::Kind::TEXT && c.text.find(fragment) != std::string::npos) {
            found.push_back(&c);
        }
    }
    return found;
}

}  // namespace engine
