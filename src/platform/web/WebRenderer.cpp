/*
 * Draws the engine's draw list into the page's canvas with OpenGL ES calls, repainting as little
 * as it can. Present compares the new list with the one last shown, has ChangedArea find the
 * rectangle that differs, and Render walks the list within it. Quads and text become triangles in
 * one shared batch, which Flush sends out when the texture or the clip changes. Pictures and
 * glyphs are made on first use and kept until Resize picks another raster scale. Init needs a
 * current GL context and must succeed before Present is called.
 */
#include "platform/web/WebRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/Atlas.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/common/DrawListWalk.h"
#include "platform/common/PictureRasteriser.h"
#include "platform/common/QuadGrid.h"
#include "platform/common/StbFonts.h"

namespace platform {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;

namespace {

// Positions come in window pixels counted from the top left, while GL's clip space runs from -1 to
// 1 with y upwards. On an 800 by 600 canvas, (0, 0) becomes (-1, 1) and (800, 600) becomes (1,
// -1).
const char* VERTEX_SHADER = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
uniform vec2 u_viewport;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0,
                       1.0 - a_position.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

// One shader serves all drawing: plain quads sample a white texel and so show their own colour,
// while glyph texels are white with their coverage as alpha, so the vertex colour tints them.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failure is only logged here and the shader is still returned; the link in Init then fails,
    // and that is what stops the renderer.
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Log::Error(std::string("A shader did not compile: ") + log);
    }
    return shader;
}

// Null pixels reserve the size without filling it, as the glyph atlas does. Clamped edges and a
// filter without mipmaps are needed because WebGL 1 samples textures of sizes other than powers of
// two only that way.
GLuint MakeTexture(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Here u runs from left to right and v from bottom to top, both 0 to 1, so (0, 0) is q[0] and (1,
// 1) is q[2].
Vector2 Bilinear(const Vector2 q[4], float u, float v) {
    // q: lower-left, upper-left, upper-right, lower-right.
    const Vector2 bottom = Vector2::Lerp(q[0], q[3], u);
    const Vector2 top = Vector2::Lerp(q[1], q[2], u);
    return Vector2::Lerp(bottom, top, v);
}

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The top bits of the first byte tell the sequence's length; 0 marks a byte that cannot
        // start one.
        const int n = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
        // Only one byte is skipped after a bad start or a sequence cut off by the end of the text,
        // so reading picks up again at the next good character.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits. For the bytes C3 A9, n is 2, C3 & 1F is 3, and 3 * 64 +
        // 29 (hex) gives U+00E9.
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

WebRenderer::WebRenderer(StbFonts& fonts) : m_fonts(fonts) {}

// Deleting GL objects needs the context they were made in, so it must still be current here.
WebRenderer::~WebRenderer() {
    ClearPictures();
    if (m_glyphTexture) glDeleteTextures(1, &m_glyphTexture);
    if (m_white) glDeleteTextures(1, &m_white);
    if (m_buffer) glDeleteBuffers(1, &m_buffer);
    if (m_program) glDeleteProgram(m_program);
}

bool WebRenderer::Init() {
    m_program = glCreateProgram();
    glAttachShader(m_program, Compile(GL_VERTEX_SHADER, VERTEX_SHADER));
    glAttachShader(m_program, Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER));
    // Attribute locations take effect only at the next link, so they are bound before it; Render
    // relies on 0, 1 and 2.
    glBindAttribLocation(m_program, 0, "a_position");
    glBindAttribLocation(m_program, 1, "a_uv");
    glBindAttribLocation(m_program, 2, "a_colour");
    glLinkProgram(m_program);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked) {
        engine::Log::Error("The drawing program did not link");
        return false;
    }
    // glUniform1i writes to the program in use, so this has to come first. The sampler's 0 is the
    // texture unit Render activates.
    glUseProgram(m_program);
    m_viewportUniform = glGetUniformLocation(m_program, "u_viewport");
    glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
    glGenBuffers(1, &m_buffer);
    const uint32_t white = 0xFFFFFFFFu;
    m_white = MakeTexture(1, 1, &white);
    m_glyphTexture = MakeTexture(GLYPH_ATLAS_SIZE, GLYPH_ATLAS_SIZE, nullptr);
    ResetGlyphs();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha in, opaque canvas out: the page behind never shows through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    return true;
}

void WebRenderer::ClearPictures() {
    for (auto& [path, p] : m_pictures) {
        if (p.texture) glDeleteTextures(1, &p.texture);
    }
    m_pictures.clear();
}

void WebRenderer::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // a hidden canvas keeps its pictures
    m_width = width;
    m_height = height;
    m_letterbox = Letterbox(width, height);
    // Pictures are rasterised for the size they show, in quarter steps so a turned phone does
    // not redraw them for a small change.
    const float raster = std::max(0.25f, std::ceil(m_letterbox.Scale() * 4.0f) / 4.0f);
    // The scale is rounded up to a quarter: 1.1 gives 1.25, and so does 1.2, so going between them
    // keeps the pictures. Glyphs go as well, since their pixel sizes follow the scale.
    if (raster != m_rasterScale) {
        ClearPictures();
        ResetGlyphs();
        m_rasterScale = raster;
    }
    // Resizing a canvas wipes its pixels, so forgetting the shown list makes the next Present draw
    // everything.
    m_shown.reset();
}

// An unchanged list at an unchanged size returns before any GL call and is not counted in
// m_framesDrawn. An empty m_dirty means the whole canvas is to be drawn.
void WebRenderer::Present(const engine::DrawList& list) {
    if (m_shown && m_width == m_shownWidth && m_height == m_shownHeight &&
        *m_shown == list.Commands())
        return;
    // Only what changed is drawn again (the canvas keeps its pixels between frames): a small
    // animation costs a small area, which a phone's GPU and a software one both feel.
    m_dirty.reset();
    if (m_shown && m_width == m_shownWidth && m_height == m_shownHeight)
        m_dirty = ChangedArea(list.Commands());
    Render(list);
    // The copy is kept for the next comparison, and it must match what the canvas now holds, or
    // later partial redraws would leave old pixels behind.
    m_shown = list.Commands();
    m_shownWidth = m_width;
    m_shownHeight = m_height;
    ++m_framesDrawn;
}

// Compares the two lists position by position and gives the changed rectangle in window pixels, or
// nullopt when everything must be redrawn. One command added or removed shifts the ones after it,
// so a different count means a full redraw. Present calls this only while m_shown is set.
std::optional<engine::Rect> WebRenderer::ChangedArea(const std::vector<DrawCommand>& now) const {
    const std::vector<DrawCommand>& was = *m_shown;
    if (was.size() != now.size()) return std::nullopt;
    // The limits start inside out, so the first corner covered sets all four.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Grows the rectangle by a command's four corners plus a margin. Text of size 20 at a scale of
    // 1.5 gets 20 * 0.5 * 1.5 + 2 = 17 pixels; a quad gets 2, which leaves room for smoothed
    // edges.
    const auto cover = [&](const DrawCommand& c) {
        // Glyphs may reach a little past their run's box.
        const float margin =
            (c.kind == DrawCommand::Kind::TEXT ? c.fontSize * 0.5f : 0.0f) * m_letterbox.Scale() +
            2.0f;
        for (const Vector2& corner : c.corners) {
            const Vector2 p = m_letterbox.CanvasToWindow(corner);
            x0 = std::min(x0, p.x - margin), y0 = std::min(y0, p.y - margin);
            x1 = std::max(x1, p.x + margin), y1 = std::max(y1, p.y + margin);
        }
    };
    for (size_t i = 0; i < now.size(); ++i) {
        if (was[i] == now[i]) continue;
        // A changed clip changes what everything inside it shows.
        if (now[i].kind != DrawCommand::Kind::QUAD && now[i].kind != DrawCommand::Kind::TEXT)
            return std::nullopt;
        if (was[i].kind != now[i].kind) return std::nullopt;
        // Both places count: the old one has to be wiped and the new one painted.
        cover(was[i]);
        cover(now[i]);
    }
    // Still inside out means that no command differed.
    if (x1 < x0) return engine::Rect{0, 0, 0, 0};
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

void WebRenderer::Render(const engine::DrawList& list) {
    glViewport(0, 0, m_width, m_height);
    glDisable(GL_SCISSOR_TEST);
    if (m_dirty) {
        const engine::Rect& d = *m_dirty;
        // Rounded outwards to whole pixels and cut to the canvas: an edge from 10.3 to 20.2
        // becomes 10 to 21.
        const int x0 = std::max(0, static_cast<int>(std::floor(d.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(d.y)));
        const int x1 = std::min(m_width, static_cast<int>(std::ceil(d.XMax())));
        const int y1 = std::min(m_height, static_cast<int>(std::ceil(d.YMax())));
        // The change lies wholly off the canvas, so its pixels are already right.
        if (x1 <= x0 || y1 <= y0) return;
        // The rounded rectangle is stored back because ApplyClip intersects with it; it then clips
        // to the same pixels that are cleared here.
        m_dirty = engine::Rect{static_cast<float>(x0), static_cast<float>(y0),
                               static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
        glEnable(GL_SCISSOR_TEST);
        // GL counts scissor rows from the bottom: with a height of 600, a rectangle from y 40 to
        // 100 starts at row 500.
        glScissor(x0, m_height - y1, x1 - x0, y1 - y0);
    }
    // What the canvas leaves uncovered shows the background, not black bars.
    glClearColor(m_background.r, m_background.g, m_background.b, 1.0f);
    // The clear obeys the scissor, so a partial redraw wipes only the changed rectangle.
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(m_program);
    glUniform2f(m_viewportUniform, static_cast<float>(m_width), static_cast<float>(m_height));
    // The attribute pointers below refer to the buffer bound at the time of the call, so it must
    // be bound before them.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
    // Zero stands for the white texture, which Flush puts in its place.
    m_batchTexture = 0;
    WalkDrawList(
        list, [this](const DrawCommand& c) { DrawQuad(c); },
        [this](const DrawCommand& c) { DrawText(c); },
        [this](const engine::Rect* clip) { ApplyClip(clip); }, [this] { return m_clipEmpty; });
    // The last batch has no change of texture or clip after it to send it out.
    Flush();
}

// Must be called before triangles that need the texture are added. Triangles waiting for the
// previous texture are drawn first, which keeps the list's painting order.
void WebRenderer::Use(unsigned texture) {
    if (texture == m_batchTexture) return;
    Flush();
    m_batchTexture = texture;
}

void WebRenderer::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    m_batch.push_back(a);
    m_batch.push_back(b);
    m_batch.push_back(c);
}

void WebRenderer::Flush() {
    if (m_batch.empty()) return;
    // The texture is bound here rather than in Use, because making a picture or adding a glyph in
    // between binds another one.
    glBindTexture(GL_TEXTURE_2D, m_batchTexture ? m_batchTexture : m_white);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_batch.size() * sizeof(Vertex)),
                 m_batch.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_batch.size()));
    m_batch.clear();
}

// The waiting triangles belong to the old clip, so they go out before the scissor moves. The new
// clip is the letterbox's viewport cut by the given rectangle, if there is one, and by the area
// being redrawn.
void WebRenderer::ApplyClip(const engine::Rect* canvasClip) {
    Flush();
    engine::Rect r = m_letterbox.Viewport();
    if (canvasClip) r = engine::Rect::Intersect(r, m_letterbox.CanvasRectToWindow(*canvasClip));
    if (m_dirty) r = engine::Rect::Intersect(r, *m_dirty);
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.XMax())),
              y1 = static_cast<int>(std::ceil(r.YMax()));
    m_clipEmpty = r.width <= 0.0f || r.height <= 0.0f || x1 <= x0 || y1 <= y0;
    // The scissor keeps its former value here; m_clipEmpty is what tells the walk that nothing can
    // show.
    if (m_clipEmpty) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, m_height - y1, x1 - x0, y1 - y0);  // GL counts rows from the bottom
}

void WebRenderer::DrawQuad(const DrawCommand& c) {
    // Invisible or unfilled quads stop here, before their picture is looked up or rasterised.
    if (c.color.a <= 0.0f || c.fillAmount <= 0.0f) return;
    const float fill = std::min(1.0f, c.fillAmount);
    const PictureTexture* tex = nullptr;
    const engine::PictureInfo* info = nullptr;
    if (!c.picture.empty()) {
        info = engine::Atlases::Find(c.picture);
        if (!info) {
            // The insert succeeds only the first time, so a missing picture is logged once and not
            // on each redraw.
            if (m_missing.insert(c.picture).second)
                engine::Log::Warning("The picture '" + c.picture + "' is not in its atlas");
            return;
        }
        // This may create a texture, so it comes before Use; the waiting batch is unharmed, as
        // Flush binds its own texture.
        tex = Picture(*info);
        if (!tex) return;
    }
    // The quad's cells: nine for a sliced picture, cut where it is filled to.
    TextureExtent extent;
    if (tex) extent = {tex->width, tex->height, tex->texelsPerUnit, tex->contentU, tex->contentV};
    const QuadGrid grid = GridOfQuad(c.corners, info, tex ? &extent : nullptr, fill);
    const std::vector<Stop>& cols = grid.cols;
    const std::vector<Stop>& rows = grid.rows;
    // The corners are mapped to the window once and the grid's points interpolated between them,
    // so a turned quad stays turned.
    Vector2 window[4];
    for (int i = 0; i < 4; ++i)
        window[i] = m_letterbox.CanvasToWindow(c.corners[i]);
    Use(tex ? tex->texture : 0);
    const uint8_t r = Byte(c.color.r), g = Byte(c.color.g), b = Byte(c.color.b),
                  a = Byte(c.color.a);
    // A stop's at is its place across the quad and its tex the place in the picture. Plain quads
    // sample the middle of the white texel.
    const auto vertex = [&](const Stop& col, const Stop& row) {
        const Vector2 p = Bilinear(window, col.at, row.at);
        return Vertex{p.x, p.y, tex ? col.tex : 0.5f, tex ? row.tex : 0.5f, r, g, b, a};
    };
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        for (size_t i = 0; i + 1 < cols.size(); ++i) {
            // Cells without width or height are left out, such as a border that has shrunk to
            // nothing.
            if (cols[i + 1].at <= cols[i].at || rows[j + 1].at <= rows[j].at) continue;
            const Vertex ll = vertex(cols[i], rows[j]), lr = vertex(cols[i + 1], rows[j]);
            const Vertex ul = vertex(cols[i], rows[j + 1]), ur = vertex(cols[i + 1], rows[j + 1]);
            Triangle(ll, ul, ur);
            Triangle(ll, ur, lr);
        }
    }
}

void WebRenderer::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0.0f || c.color.a <= 0.0f) return;
    const float scale = m_letterbox.Scale();
    // Glyphs are made at the size they show in window pixels: font size 20 at a scale of 1.5 gives
    // 30. Measurements in pixels are divided by scale below to get back to canvas units.
    const int px = std::clamp(static_cast<int>(std::lround(c.fontSize * scale)), 1, 512);
    int skip = 0, ascent = 0;
    if (!m_fonts.LineSkip(c.font, px, skip) || !m_fonts.Ascent(c.font, px, ascent)) return;

    // The box's own axes, so turned labels turn their text.
    const Vector2 origin = c.corners[0];
    // ex runs along the lower edge and ey up the left side, both made one unit long; a side too
    // short to divide by falls back to an upright axis.
    Vector2 ex = c.corners[3] - c.corners[0], ey = c.corners[1] - c.corners[0];
    const float boxW = ex.Length(), boxH = ey.Length();
    ex = boxW > 1e-4f ? ex / boxW : Vector2{1, 0};
    ey = boxH > 1e-4f ? ey / boxH : Vector2{0, 1};

    std::vector<std::vector<char32_t>> lines;
    for (size_t start = 0;;) {
        const size_t end = c.text.find('\n', start);
        // Empty lines are kept, so text ending in a line break still counts one more line in the
        // block's height.
        lines.push_back(Decode(
            c.text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float lineHeight = static_cast<float>(skip) / scale;
    const float block = lineHeight * static_cast<float>(lines.size());
    // top is the height of the block's upper edge above the box's lower edge. In a box 100 high,
    // two lines of 24 make a block of 48: top is 100 at the top, 74 in the middle and 48 at the
    // bottom.
    float top = boxH;
    if (c.valign == engine::TextVAlign::MIDDLE) top = (boxH + block) * 0.5f;
    if (c.valign == engine::TextVAlign::BOTTOM) top = block;
    // Runs of one line share the line's baseline, whatever their size.
    if (c.baseline > 0.0f && c.valign == engine::TextVAlign::TOP)
        top = boxH - (c.baseline - static_cast<float>(ascent) / scale);

    Use(m_glyphTexture);
    const uint8_t r = Byte(c.color.r), g = Byte(c.color.g), b = Byte(c.color.b),
                  a = Byte(c.color.a);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The line is measured first, because centring and right alignment need its width before
        // the first glyph is placed.
        int width = 0;
        for (char32_t cp : lines[i]) {
            int advance = 0;
            if (m_fonts.Advance(c.font, px, cp, advance)) width += advance;
        }
        const float w = static_cast<float>(width) / scale;
        float x = 0.0f;
        if (c.align == engine::TextAlign::CENTER) x = (boxW - w) * 0.5f;
        if (c.align == engine::TextAlign::RIGHT) x = boxW - w;
        // Lines go down from top, each baseline one ascent below its line's upper edge. With top
        // 74, line height 24 and ascent 20, the baselines are at 54 and 30.
        const float baseline =
            top - lineHeight * static_cast<float>(i) - static_cast<float>(ascent) / scale;
        int pen = 0;
        for (char32_t cp : lines[i]) {
            int advance = 0;
            m_fonts.Advance(c.font, px, cp, advance);
            // The pointer is used up before the next glyph is asked for, since that request may
            // empty the atlas and its table.
            const GlyphEntry* glyph = Glyph(c.font, px, cp);
            if (glyph && glyph->width > 0) {
                // The glyph's box, from pixels at the pen to canvas units in the text's axes.
                const float gx = x + static_cast<float>(pen + glyph->left) / scale;
                const float gTop = baseline + static_cast<float>(glyph->top) / scale;
                const float gw = static_cast<float>(glyph->width) / scale;
                const float gh = static_cast<float>(glyph->height) / scale;
                // The lower-left corner, built along the box's axes; glyph->top is the height of
                // the glyph's upper edge above the baseline.
                const Vector2 ll = origin + ex * gx + ey * (gTop - gh);
                const Vector2 q[4] = {ll, ll + ey * gh, ll + ey * gh + ex * gw, ll + ex * gw};
                Vector2 p[4];
                for (int k = 0; k < 4; ++k)
                    p[k] = m_letterbox.CanvasToWindow(q[k]);
                // The atlas stores the glyph's top row first, so the lower corners take v1 and the
                // upper ones v0.
                const Vertex v0{p[0].x, p[0].y, glyph->u0, glyph->v1, r, g, b, a};
                const Vertex v1{p[1].x, p[1].y, glyph->u0, glyph->v0, r, g, b, a};
                const Vertex v2{p[2].x, p[2].y, glyph->u1, glyph->v0, r, g, b, a};
                const Vertex v3{p[3].x, p[3].y, glyph->u1, glyph->v1, r, g, b, a};
                Triangle(v0, v1, v2);
                Triangle(v0, v2, v3);
            }
            // The pen moves on even when nothing was drawn, which is how a space leaves its gap.
            pen += advance;
        }
    }
}

// Only the bookkeeping is emptied; the texture stays and is overwritten. Triangles still waiting
// in the batch use the old places, so Glyph flushes before it calls this.
void WebRenderer::ResetGlyphs() {
    m_glyphs.clear();
    m_shelfX = m_shelfY = m_shelfHeight = 0;
}

// Finds a glyph in the atlas or adds it. The atlas is filled in shelves: glyphs go side by side
// from m_shelfX, and a new shelf starts below the tallest one of the last. Each pixel size has its
// own entry, so the same letter at 20 and 30 pixels takes two places.
const WebRenderer::GlyphEntry* WebRenderer::Glyph(const std::string& font, int pixelSize,
                                                  char32_t codepoint) {
    const auto key = std::make_tuple(font, pixelSize, codepoint);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
    GlyphEntry entry;
    const GlyphMask mask = m_fonts.Glyph(font, codepoint, pixelSize, &entry.left, &entry.top);
    entry.width = mask.width;
    entry.height = mask.height;
    if (mask.width > 0 && mask.height > 0 && mask.width + 2 <= GLYPH_ATLAS_SIZE &&
        mask.height + 2 <= GLYPH_ATLAS_SIZE) {
        // A pixel of space around each glyph keeps its neighbours out of the filtering.
        if (m_shelfX + mask.width + 2 > GLYPH_ATLAS_SIZE) {
            m_shelfX = 0;
            m_shelfY += m_shelfHeight;
            m_shelfHeight = 0;
        }
        if (m_shelfY + mask.height + 2 > GLYPH_ATLAS_SIZE) {
            // Full: what was drawn so far goes out, then the atlas starts again.
            Flush();
            ResetGlyphs();
        }
        // Each pixel is white with the coverage as alpha. On little-endian WebAssembly, a coverage
        // of 0x80 gives 0x80FFFFFF, which lies in memory as FF FF FF 80, the RGBA order GL reads.
        std::vector<uint32_t> pixels(static_cast<size_t>(mask.width) * mask.height);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0x00FFFFFFu | (static_cast<uint32_t>(mask.coverage[i]) << 24);
        glBindTexture(GL_TEXTURE_2D, m_glyphTexture);
        // The upload goes to a place no waiting triangle uses, so the batch need not be flushed
        // for it.
        glTexSubImage2D(GL_TEXTURE_2D, 0, m_shelfX + 1, m_shelfY + 1, mask.width, mask.height,
                        GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        constexpr float SIZE = GLYPH_ATLAS_SIZE;
        entry.u0 = static_cast<float>(m_shelfX + 1) / SIZE;
        entry.v0 = static_cast<float>(m_shelfY + 1) / SIZE;
        entry.u1 = static_cast<float>(m_shelfX + 1 + mask.width) / SIZE;
        entry.v1 = static_cast<float>(m_shelfY + 1 + mask.height) / SIZE;
        m_shelfX += mask.width + 2;
        m_shelfHeight = std::max(m_shelfHeight, mask.height + 2);
    } else {
        // Blank glyphs and those too large for the atlas are remembered with no width: DrawText
        // skips them but still advances the pen.
        entry.width = 0;
    }
    return &m_glyphs.emplace(key, entry).first->second;
}

// Rasterises a picture at m_rasterScale on its first use and keeps it by path. A failure is kept
// too, with texture 0, so its error is logged once and null returned until ClearPictures forgets
// it.
const WebRenderer::PictureTexture* WebRenderer::Picture(const engine::PictureInfo& info) {
    auto it = m_pictures.find(info.path);
    if (it == m_pictures.end()) {
        PictureTexture out;
        ShapeSpec spec;
        std::string error;
        if (info.definition->contains("file")) {
            engine::Log::Error("The picture '" + info.path +
                               "' is an image file, which the web build does not read");
        } else if (!ReadShapeSpec(*info.definition, spec, error)) {
            engine::Log::Error("The picture '" + info.path + "' cannot be drawn: " + error);
        } else {
            const Bitmap bmp = RasteriseShape(spec, m_rasterScale,
                                              [this](const std::string& font, char32_t cp, int px) {
                                                  return m_fonts.PictureGlyph(font, cp, px);
                                              });
            out.texture = MakeTexture(bmp.width, bmp.height, bmp.pixels.data());
            out.width = bmp.width;
            out.height = bmp.height;
            out.texelsPerUnit = bmp.scale;
            // The share of the bitmap that the shape really covers. A shape 10.5 units wide at 2
            // texels a unit covers 21 texels; in a bitmap 22 wide that is about 0.95, and the rest
            // must not be stretched into the quad.
            out.contentU = std::min(1.0f, spec.size.x * bmp.scale / static_cast<float>(bmp.width));
            out.contentV = std::min(1.0f, spec.size.y * bmp.scale / static_cast<float>(bmp.height));
        }
        it = m_pictures.emplace(info.path, out).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace platform
