/*
 * Lays out every picture of the listed atlases in a labelled grid, followed by a row of six
 * drawing cases and two lines of text, and emits it all as draw commands. Draw works down from the
 * top of the node's box, with y running up, so each block lowers `top` before the next one is
 * placed. Two lambdas build the quad and text commands with a shared tint, and SetRect supplies
 * their corners. Register ties the type to its template name and reads the layout from JSON.
 */
#include "platform/common/PictureSheet.h"

#include <algorithm>

#include "engine/Atlas.h"
#include "engine/DrawList.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Templates.h"

namespace platform {

using engine::Color;
using engine::DrawCommand;
using engine::Rect;
using engine::Vector2;

namespace {

// `ex` and `ey` are half the width and half the height, turned counter-clockwise by `degrees`.
// Unturned, the corners run lower-left, upper-left, upper-right, lower-right.
void SetRect(DrawCommand& c, Vector2 centre, Vector2 size, float degrees = 0.0f) {
    const float a = degrees * engine::DEG_TO_RAD;
    const Vector2 ex{std::cos(a) * size.x * 0.5f, std::sin(a) * size.x * 0.5f};
    const Vector2 ey{-std::sin(a) * size.y * 0.5f, std::cos(a) * size.y * 0.5f};
    c.corners[0] = centre - ex - ey;
    c.corners[1] = centre - ex + ey;
    c.corners[2] = centre + ex + ey;
    c.corners[3] = centre + ex - ey;
}

}  // namespace

void PictureSheet::Draw(engine::DrawList& list, const engine::DrawState& state) const {
    const engine::Node* node = GetNode();
    Vector2 corners[4];
    node->GetWorldCorners(corners);
    // Corners 0 and 2 are taken as lower-left and upper-right, so the layout expects a node that
    // is not rotated.
    const Rect box{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                   corners[2].y - corners[0].y};
    const Color tint = m_color.WithAlpha(m_color.a * state.groupAlpha);
    auto quad = [&](const std::string& picture, Vector2 centre, Vector2 size, Color colour,
                    float degrees = 0.0f) {
        DrawCommand c;
        c.node = node;
        c.source = this;
        c.picture = picture;
        c.color = colour * tint;
        SetRect(c, centre, size, degrees);
        // Returning the added command lets a caller set one more field, as the filled tile does
        // with fillAmount.
        return &list.Add(std::move(c));
    };
    auto text = [&](const std::string& s, Vector2 centre, Vector2 size, float fontSize,
                    Color colour, const std::string& font = "Text") {
        DrawCommand c;
        c.kind = DrawCommand::Kind::TEXT;
        c.node = node;
        c.source = this;
        c.text = s;
        c.font = font;
        c.fontSize = fontSize;
        c.align = engine::TextAlign::CENTER;
        c.valign = engine::TextVAlign::MIDDLE;
        c.color = colour * tint;
        SetRect(c, centre, size);
        return &list.Add(std::move(c));
    };

    // At least one column, because the count is used as a divisor below.
    const int columns = std::max(1, m_columns);
    const float cellW = box.width / columns;
    float top = box.YMax();
    text("Tessel pictures", {box.Center().x, top - 50}, {box.width, 100}, 56, Color::White(),
         "Title");
    top -= 110;
    for (const std::string& atlas : m_atlases) {
        const auto pictures = engine::Atlases::List(atlas);
        text(atlas, {box.Center().x, top - 20}, {box.width, 40}, 26,
             Color::FromBytes(0xC8, 0xD2, 0xE6));
        top -= 50;
        for (size_t i = 0; i < pictures.size(); ++i) {
            // Cells fill left to right, then downwards: with 3 columns, picture 7 lands in column
            // 1 of row 2, counting from 0.
            const int col = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
            const Vector2 cellCentre{box.x + cellW * (col + 0.5f),
                                     top - m_cellHeight * (row + 0.5f)};
            Vector2 size = pictures[i]->size;
            // Pictures are shrunk but never enlarged. The height held back makes room for the
            // label: in a 200 x 150 cell, a 368 x 100 picture gets min(1, 0.5, 1.1) = 0.5.
            const float fit = std::min({1.0f, (cellW - 16) / std::max(1.0f, size.x),
                                        (m_cellHeight - 40) / std::max(1.0f, size.y)});
            size = size * fit;
            quad(pictures[i]->path, cellCentre + Vector2{0, 14}, size, Color::White());
            text(pictures[i]->name, cellCentre + Vector2{0, -m_cellHeight * 0.5f + 14}, {cellW, 24},
                 m_labelSize, Color::White());
        }
        // Rounds up so a part-filled last row keeps its height: 7 pictures in 3 columns take 3
        // rows, and an empty atlas takes none.
        const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
        top -= m_cellHeight * rows + 10;
    }

    // Drawing cases, one cell each.
    const float y = std::max(box.y + 190, top - 90);
    const std::string tile = "Atlases/TilesAtlas/Tile05";
    const std::string panel = "Atlases/UI/Panel";
    const float step = box.width / 6;
    auto cx = [&](int i) { return box.x + step * (i + 0.5f); };
    quad(tile, {cx(0), y}, {109, 94}, Color::White(), 30.0f);
    quad(tile, {cx(1), y}, {109, 94}, Color::White().WithAlpha(0.4f));
    quad(tile, {cx(2), y}, {109 * 1.5f, 94 * 1.5f}, Color::FromBytes(255, 200, 200))->fillAmount =
        0.5f;
    quad(panel, {cx(3), y}, {step - 10, 160}, Color::White());
    quad("", {cx(4), y}, {step - 20, 120}, Color::FromBytes(0x3A, 0x86, 0xFF, 200), -12.0f);
    const Rect clip{cx(5) - step * 0.4f, y - 40, step * 0.8f, 80};
    list.PushClip(*node, clip);
    quad("", clip.Center(), clip.Size(), Color::FromBytes(0x22, 0x2C, 0x3D));
    // The text box is twice as wide as the clip, so long text has room to reach the clip's edges
    // instead of its own.
    text("clipped text runs past", clip.Center(), {step * 1.6f, 80}, 30,
         Color::FromBytes(0xFF, 0xD1, 0x66));
    // Must come before the captions, which would otherwise be cut to the last cell.
    list.PopClip(*node);
    text("turned  faded  filled  nine-slice  flat  clipped", {box.Center().x, y - 105},
         {box.width, 30}, 20, Color::FromBytes(0xC8, 0xD2, 0xE6));
    // Accented Latin, Cyrillic and Greek together show whether the text font covers these scripts.
    text("Grüße · Привет · Ελληνικά · ¡Hola!", {box.Center().x, y - 150}, {box.width, 40}, 30,
         Color::White());
}

void PictureSheet::Register() {
    engine::Templates::Register<PictureSheet>(
        "PictureSheet", [](PictureSheet& sheet, const engine::Json& j, engine::TemplateContext&) {
            // An "atlases" array replaces the current list and skips entries that are not strings;
            // without one the list stays as it is.
            if (auto it = j.find("atlases"); it != j.end() && it->is_array()) {
                sheet.m_atlases.clear();
                for (const auto& a : *it) {
                    if (a.is_string()) sheet.m_atlases.push_back(a.get<std::string>());
                }
            }
            // Each setting passes its current value as the default, so a template needs to name
            // only what it changes.
            sheet.m_columns = engine::json::Int(j, "columns", sheet.m_columns);
            sheet.m_cellHeight = engine::json::Float(j, "cellHeight", sheet.m_cellHeight);
            sheet.m_labelSize = engine::json::Float(j, "labelSize", sheet.m_labelSize);
            sheet.SetRaycastTarget(false);
        });
}

}  // namespace platform
