#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/FrontEnd.h"
#include "platform/common/Letterbox.h"
#include "platform/common/QuadGrid.h"

namespace engine {
struct PictureInfo;
}

namespace platform {

class StbFonts;

// Draws the engine's draw list with WebGL (the OpenGL ES 2 subset, so WebGL 1 serves too).
// Pictures are rasterised once by the shared rasteriser at the size they show and kept as
// textures; glyphs are rendered once per size into one atlas texture. A frame is then a few
// batches of textured quads. A frame that would draw what the canvas already shows is not
// drawn. The fonts are borrowed.
class WebRenderer final : public engine::IRenderer {
public:
    explicit WebRenderer(StbFonts& fonts);
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Sets up the GL objects; false when the context cannot draw.
    bool Init();
    void Present(const engine::DrawList& list) override;
    // The canvas's backing store changed size (pixels).
    void Resize(int width, int height);
    const Letterbox& GetLetterbox() const { return m_letterbox; }
    // Frames actually drawn (not skipped), for the idle check.
    long FramesDrawn() const { return m_framesDrawn; }
    void Invalidate() { m_shown.reset(); }
    // The draw list the canvas shows, as the headless front end keeps its own for tests.
    const std::vector<engine::DrawCommand>* Shown() const { return m_shown ? &*m_shown : nullptr; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    struct PictureTexture {
        unsigned texture = 0;
        int width = 0, height = 0;
        float contentU = 1.0f, contentV = 1.0f;
        float texelsPerUnit = 1.0f;
    };
    struct GlyphEntry {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int width = 0, height = 0, left = 0, top = 0;
    };
    using Stop = GridStop;

    void Render(const engine::DrawList& list);
    // The window rectangle where `now` differs from what the canvas shows; nothing when the
    // whole canvas must be drawn.
    std::optional<engine::Rect> ChangedArea(const std::vector<engine::DrawCommand>& now) const;
    void DrawQuad(const engine::DrawCommand& c);
    void DrawText(const engine::DrawCommand& c);
    void ApplyClip(const engine::Rect* canvasClip);
    const PictureTexture* Picture(const engine::PictureInfo& info);
    const GlyphEntry* Glyph(const std::string& font, int pixelSize, char32_t codepoint);
    void ResetGlyphs();
    void Use(unsigned texture);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Flush();
    void ClearPictures();

    StbFonts& m_fonts;
    Letterbox m_letterbox;
    int m_width = 1, m_height = 1;
    float m_rasterScale = 0.0f;
    unsigned m_program = 0, m_buffer = 0, m_white = 0, m_glyphTexture = 0;
    int m_viewportUniform = -1;
    unsigned m_batchTexture = 0;
    std::vector<Vertex> m_batch;
    bool m_clipEmpty = false;
    std::optional<engine::Rect> m_dirty;  // this frame draws only here (window pixels)
    engine::Color m_background = engine::Color::FromBytes(0x1B, 0x24, 0x33);
    std::optional<std::vector<engine::DrawCommand>> m_shown;
    int m_shownWidth = 0, m_shownHeight = 0;
    long m_framesDrawn = 0;
    std::unordered_map<std::string, PictureTexture> m_pictures;
    std::set<std::string> m_missing;
    // The glyph atlas: shelves filled left to right, top to bottom; emptied when full.
    static constexpr int GLYPH_ATLAS_SIZE = 2048;
    std::map<std::tuple<std::string, int, char32_t>, GlyphEntry> m_glyphs;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
};

}  // namespace platform
