#pragma once

#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/FrontEnd.h"
#include "platform/common/Letterbox.h"
#include "platform/common/QuadGrid.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Color;

namespace engine {
struct PictureInfo;
}

namespace platform {

class SdlFonts;

// Draws the engine's draw list with an SDL renderer (a window's or a software one over a
// surface): turned pictures as textured quads through SDL_RenderGeometry, so they come out
// right from their four corners; upright ones as rectangles, which a software renderer copies
// far faster. A software renderer stretches a picture once for the size it shows and keeps
// the result, since stretching while blending is its slowest path. Text is rasterised with
// SDL_ttf at the size it shows. Neither the renderer nor the fonts are owned.
class SdlRenderer final : public engine::IRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws and shows the frame (unless presenting is off, for offscreen runs). A frame that
    // would draw exactly what the window shows already is not drawn again.
    void Present(const engine::DrawList& list) override;
    // The next frame is drawn whatever it holds (the window's pixels were lost or moved).
    void Invalidate() { m_shown.reset(); }
    // Whether the last Present left the window as it was.
    bool LastFrameSkipped() const { return m_lastSkipped; }
    void SetPresenting(bool presenting) { m_presenting = presenting; }
    // Draws the frame into the renderer's target without showing it.
    void Render(const engine::DrawList& list);

    // Where the canvas sits in the renderer's output, as of the last frame drawn.
    const Letterbox& GetLetterbox() const { return m_letterbox; }
    // Recomputes the letterbox for the renderer's current output size.
    void UpdateLetterbox();

    void SetBackground(engine::Color colour) { m_background = colour; }
    size_t CachedTextCount() const { return m_textLru.size(); }
    size_t CachedStretchCount() const { return m_stretchLru.size(); }
    size_t CachedStretchBytes() const { return m_stretchBytes; }
    static constexpr size_t TEXT_CACHE_LIMIT = 256;
    static constexpr size_t STRETCH_CACHE_LIMIT = 256;
    static constexpr size_t STRETCH_CACHE_BYTES = size_t{128} << 20;

private:
    struct PictureTexture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // owned; kept for stretching on a software renderer
        int width = 0, height = 0;
        float contentU = 1.0f, contentV = 1.0f;  // share of the texture the picture fills
        float texelsPerUnit = 1.0f;
    };
    struct TextTexture {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    // A picture stretched to the pixel size it shows at, for copying one to one.
    struct StretchTexture {
        std::string key;
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
    };

    // One row or column of a picture's grid: where it sits in the quad (0..1) and in the
    // texture (0..1).
    using Stop = GridStop;

    void DrawQuad(const engine::DrawCommand& c);
    static bool IsUpright(const engine::Vector2 window[4]);
    void DrawUpright(const engine::Vector2 window[4], const std::vector<Stop>& cols,
                     const std::vector<Stop>& rows, const PictureTexture* tex,
                     const std::string& path, SDL_Color colour);
    // The software renderer's form of DrawUpright for pictures: false when it cannot serve.
    bool DrawStretched(const engine::Vector2 window[4], const std::vector<Stop>& cols,
                       const std::vector<Stop>& rows, const PictureTexture& tex,
                       const std::string& path, SDL_Color colour);
    void DrawText(const engine::DrawCommand& c);
    void ApplyClip(const engine::Rect* canvasClip);
    // The colour of the bars beside the canvas: the screen's background on show.
    engine::Color BarColour(const engine::DrawList& list) const;
    // `zoom` >= 1: how much larger than its natural size the picture is shown; a drawn picture
    // is rasterised for that size (in half-octave steps), so it never shows as a blurry upscale.
    const PictureTexture* Picture(const engine::PictureInfo& info, float zoom = 1.0f);
    PictureTexture MakePicture(const engine::PictureInfo& info, float zoom);
    const TextTexture* Text(const std::string& font, int pixelSize, const std::string& line,
                            SDL_Color ink);
    void ClearPictures();
    void ClearStretched();

    SDL_Renderer* m_renderer;
    SdlFonts& m_fonts;
    Letterbox m_letterbox;
    float m_rasterScale = 0.0f;
    bool m_presenting = true;
    bool m_software = false;
    // What the window shows, for telling an idle frame; empty when it must be drawn anew.
    std::optional<std::vector<engine::DrawCommand>> m_shown;
    int m_shownWidth = 0, m_shownHeight = 0;
    bool m_lastSkipped = false;
    bool m_clipEmpty = false;
    engine::Color m_background = engine::Color::FromBytes(0x1B, 0x24, 0x33);
    std::unordered_map<std::string, PictureTexture> m_pictures;
    std::set<std::string> m_missing;   // pictures already reported missing
    std::list<TextTexture> m_textLru;  // most recent first
    std::unordered_map<std::string, std::list<TextTexture>::iterator> m_textIndex;
    std::list<StretchTexture> m_stretchLru;  // most recent first
    size_t m_stretchBytes = 0;
    std::unordered_map<std::string, std::list<StretchTexture>::iterator> m_stretchIndex;
};

}  // namespace platform
