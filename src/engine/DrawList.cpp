#include "engine/DrawList.h"

#include "engine/Node.h"

namespace engine {

DrawCommand& DrawList::AddQuad(const Node& node, const Component* source, Color color,
                               std::string picture) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::QUAD;
    command.node = &node;
    command.source = source;
    node.GetWorldCorners(command.corners);
    command.color = color;
    command.picture = std::move(picture);
    return Add(std::move(command));
}

void DrawList::PushClip(const Node& node, Rect worldRect) {
    const Rect clip = m_clips.empty() ? worldRect : Rect::Intersect(m_clips.back(), worldRect);
    m_clips.push_back(clip);
    DrawCommand command;
    command.kind = DrawCommand::Kind::CLIP_PUSH;
    command.node = &node;
    command.clip = clip;
    Add(std::move(command));
}

void DrawList::PopClip(const Node& node) {
    if (!m_clips.empty()) m_clips.pop_back();
    DrawCommand command;
    command.kind = DrawCommand::Kind::CLIP_POP;
    command.node = &node;
    if (!m_clips.empty()) command.clip = m_clips.back();
    Add(std::move(command));
}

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
