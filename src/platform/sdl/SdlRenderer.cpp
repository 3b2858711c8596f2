/*
 * Turns each frame's draw list into SDL calls. Present skips a frame equal to the one on show;
 * otherwise Render refreshes the letterbox, paints bars and background, and walks the commands,
 * turning canvas corners into window pixels on the way. Quads and text lines that stay upright go
 * out as rectangle copies, turned ones as triangles. Pictures, stretched copies and text lines are
 * kept in caches of textures, and a change of raster scale empties the first two. Whether the
 * renderer is a software one decides where tints are applied and which copies are kept.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Atlas.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "platform/common/DrawListWalk.h"
#include "platform/common/PictureRasteriser.h"
#include "platform/common/QuadGrid.h"
#include "platform/sdl/SdlFonts.h"

namespace platform {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;

namespace {

// Out-of-range channels are clamped before rounding, so the cast to a byte cannot wrap: 1.2 gives
// 255, and 0.5 gives 127.5, which rounds to 128.
SDL_Color ToSdl(Color c) {
    const auto b = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Maps a grid stop to a point in the quad: u runs along the bottom and top edges, v from the
// bottom edge to the top one. With u = 0.25 and v = 0.5 the point lies halfway between the quarter
// points of those two edges, so the grid turns along with the quad.
Vector2 Bilinear(const Vector2 q[4], float u, float v) {
    // q: lower-left, upper-left, upper-right, lower-right.
    const Vector2 bottom = Vector2::Lerp(q[0], q[3], u);
    const Vector2 top = Vector2::Lerp(q[1], q[2], u);
    return Vector2::Lerp(bottom, top, v);
}

// Whole pixels, as the software renderer places a copy anyway.
int Pixel(float v) {
    return static_cast<int>(std::lround(v));
}

// The surface stays the caller's to free, whether or not a texture comes back. Null means that the
// upload failed.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace

// An unturned, unmirrored quad (lower-left, upper-left, upper-right, lower-right in window
// pixels, y down) is drawn as rectangles: the blit path, far cheaper than triangles in the
// software renderer.
bool SdlRenderer::IsUpright(const Vector2 w[4]) {
    // The comparisons are exact, so the slightest turn sends a quad to the triangles. The strict
    // ones also reject mirrored quads and those with no width or height, so callers may take both
    // sizes as positive.
    return w[0].x == w[1].x && w[2].x == w[3].x && w[1].y == w[2].y && w[0].y == w[3].y &&
           w[2].x > w[0].x && w[0].y > w[1].y;
}

// Draws in one of three ways: a flat fill, a cached stretched copy, or one texture copy per grid
// cell. A flat fill reads only the last column stop, which is where the fill ends: with left 10,
// width 200 and a last stop of 0.4 it covers 10 to 90.
void SdlRenderer::DrawUpright(const Vector2 w[4], const std::vector<Stop>& cols,
                              const std::vector<Stop>& rows, const PictureTexture* tex,
                              const std::string& path, SDL_Color colour) {
    const float left = w[0].x, width = w[2].x - w[0].x;
    const float bottom = w[0].y, height = w[0].y - w[1].y;
    if (!tex) {
        SDL_SetRenderDrawColor(m_renderer, colour.r, colour.g, colour.b, colour.a);
        const float x1 = left + width * cols.back().at;
        const SDL_FRect rect{left, w[1].y, x1 - left, height};
        // An opaque fill blends to its own colour: writing it straight is the same picture
        // and, on a software renderer, many times cheaper over a whole screen.
        if (colour.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(m_renderer, &rect);
        if (colour.a == 255) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    // A true result means the picture is dealt with, even if it covered no pixel. On false nothing
    // has been drawn yet, and the cell-by-cell copies below take over.
    if (m_software && tex->pixels && DrawStretched(w, cols, rows, *tex, path, colour)) return;
    SDL_SetTextureColorMod(tex->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(tex->texture, colour.a);
    const auto texel = [](float t, int size) { return t * static_cast<float>(size); };
    for (size_t j = 0; j + 1 < rows.size(); ++j) {
        // Rows run from the bottom up; the texture's v runs from the top down.
        const float yTop = bottom - height * rows[j + 1].at;
        const float yBottom = bottom - height * rows[j].at;
        const float vTop = texel(rows[j + 1].tex, tex->height);
        const float vBottom = texel(rows[j].tex, tex->height);
        for (size_t i = 0; i + 1 < cols.size(); ++i) {
            const float xLeft = left + width * cols[i].at;
            const float xRight = left + width * cols[i + 1].at;
            const float uLeft = texel(cols[i].tex, tex->width);
            const float uRight = texel(cols[i + 1].tex, tex->width);
            // Cells without area on screen or in the texture are left out, such as the border
            // cells of a slice with no border.
            if (xRight <= xLeft || yBottom <= yTop || uRight <= uLeft || vBottom <= vTop) continue;
            // Source rectangles are whole texels, so a thin cell could round to nothing: from 10.2
            // to 10.5 the width 0.3 rounds to 0, and the minimum of 1 keeps one texel to stretch.
            const SDL_Rect src{static_cast<int>(std::lround(uLeft)),
                               static_cast<int>(std::lround(vTop)),
                               std::max(1, static_cast<int>(std::lround(uRight - uLeft))),
                               std::max(1, static_cast<int>(std::lround(vBottom - vTop)))};
            const SDL_FRect dst{xLeft, yTop, xRight - xLeft, yBottom - yTop};
            SDL_RenderCopyF(m_renderer, tex->texture, &src, &dst);
        }
    }
}

// Composes all the grid's cells into one surface of the exact pixel size on screen, uploads it,
// and from then on copies it one to one. False means too large or a failed allocation. The size
// limit is a quarter of the cache's bytes, 32 MiB, so 4096 by 2048 pixels still fits and one more
// row does not.
bool SdlRenderer::DrawStretched(const Vector2 w[4], const std::vector<Stop>& cols,
                                const std::vector<Stop>& rows, const PictureTexture& tex,
                                const std::string& path, SDL_Color colour) {
    const float left = w[0].x, width = w[2].x - w[0].x;
    const float bottom = w[0].y, height = w[0].y - w[1].y;
    // Both edges are rounded and the size is their difference, so quads that share an edge meet on
    // the same pixel. With left 10.4, width 100 and a last stop of 0.5, the edges are 10 and 60
    // and the copy is 50 wide.
    const int x0 = Pixel(left), x1 = Pixel(left + width * cols.back().at);
    const int y0 = Pixel(bottom - height * rows.back().at),
              y1 = Pixel(bottom - height * rows[0].at);
    const int outW = x1 - x0, outH = y1 - y0;
    if (outW <= 0 || outH <= 0) return true;  // nothing shows
    // Past this a stretched copy would cost more memory than it saves time.
    if (static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4 > STRETCH_CACHE_BYTES / 4)
        return false;

    // The key holds whatever changes the copy's pixels: path, pixel size, stops and, where it is
    // baked in, the tint. Position and alpha are left out, so a picture that moves or fades can
    // reuse its copy. Anything new that affects the pixels must be added here, or a stale copy
    // would be shown. The separators keep neighbouring numbers from running together.
    std::string key = path;
    const auto add = [&key](float v) {
        key += '\x1f';
        key += std::to_string(v);
    };
    add(static_cast<float>(outW));
    add(static_cast<float>(outH));
    for (const Stop& s : cols) {
        add(s.at);
        add(s.tex);
    }
    key += '|';
    for (const Stop& s : rows) {
        add(s.at);
        add(s.tex);
    }
    // The tint is part of the copy: a tinted copy is the software renderer's slow path.
    const bool tint = tex.pixels->format->format == SDL_PIXELFORMAT_RGBA32;
    if (tint) {
        key += '|';
        key += std::to_string((colour.r << 16) | (colour.g << 8) | colour.b);
    }

    SDL_Texture* texture = nullptr;
    if (auto it = m_stretchIndex.find(key); it != m_stretchIndex.end()) {
        // Splicing moves the node to the front without invalidating iterators, so the index entry
        // stays right as it is.
        m_stretchLru.splice(m_stretchLru.begin(), m_stretchLru, it->second);
        texture = it->second->texture;
    } else {
        SDL_Surface* src = tex.pixels;
        // The copy takes the source's pixel format because SDL's software stretch works between
        // surfaces of the same format.
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, src->format->format);
        if (!out) return false;
        SDL_FillRect(out, nullptr, 0);
        const auto texel = [](float t, int size) { return Pixel(t * static_cast<float>(size)); };
        for (size_t j = 0; j + 1 < rows.size(); ++j) {
            // Rows run from the bottom up; the picture's rows from the top down.
            const int yTop = Pixel(bottom - height * rows[j + 1].at) - y0;
            // Neighbouring cells work out their shared edge with the same expression, so they
            // round alike and leave neither a gap nor an overlap. Subtracting y0 turns window
            // pixels into rows of the new surface.
            const int yBottom = Pixel(bottom - height * rows[j].at) - y0;
            const int vTop = texel(rows[j + 1].tex, src->h);
            const int vBottom = texel(rows[j].tex, src->h);
            for (size_t i = 0; i + 1 < cols.size(); ++i) {
                const int xLeft = Pixel(left + width * cols[i].at) - x0;
                const int xRight = Pixel(left + width * cols[i + 1].at) - x0;
                const int uLeft = texel(cols[i].tex, src->w);
                const int uRight = texel(cols[i + 1].tex, src->w);
                if (xRight <= xLeft || yBottom <= yTop) continue;
                SDL_Rect from{uLeft, vTop, std::max(1, uRight - uLeft),
                              std::max(1, vBottom - vTop)};
                // The minimum of one texel can reach past the picture's edge: at uLeft 64 in a
                // picture 64 wide, the width 1 is cut to 0 and the cell is skipped by the next
                // test.
                from.w = std::min(from.w, src->w - from.x);
                from.h = std::min(from.h, src->h - from.y);
                if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0) continue;
                SDL_Rect to{xLeft, yTop, xRight - xLeft, yBottom - yTop};
                if (from.w == to.w && from.h == to.h) {
                    // With blending off the alpha is copied along with the colour. Blending onto
                    // the empty surface would weaken half-transparent edges here and again when
                    // the copy is drawn.
                    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(src, &from, out, &to);
                } else {
                    SDL_SoftStretchLinear(src, &from, out, &to);
                }
            }
        }
        // Bakes the tint into the colour bytes and leaves the fourth, alpha, alone. Adding 127
        // rounds to the nearest value: 200 under a tint of 128 gives (25600 + 127) / 255 = 100.
        // RGBA32 fixes the byte order in memory, which is why only that format is tinted here.
        if (tint && (colour.r != 255 || colour.g != 255 || colour.b != 255)) {
            for (int y = 0; y < outH; ++y) {
                auto* row =
                    static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
                for (int x = 0; x < outW; ++x, row += 4) {
                    row[0] = static_cast<Uint8>((row[0] * colour.r + 127) / 255);
                    row[1] = static_cast<Uint8>((row[1] * colour.g + 127) / 255);
                    row[2] = static_cast<Uint8>((row[2] * colour.b + 127) / 255);
                }
            }
        }
        texture = Upload(m_renderer, out);
        SDL_FreeSurface(out);
        if (!texture) return false;
        // Bounded in count and in memory: a window dragged bigger makes a new size each frame.
        const size_t bytes = static_cast<size_t>(outW) * static_cast<size_t>(outH) * 4;
        // Makes room before the insert, oldest copies first. One copy is at most a quarter of the
        // byte limit, so the loop ends with enough room, at worst on an empty list. The index
        // entry is erased while the node that holds its key still exists.
        while (!m_stretchLru.empty() && (m_stretchLru.size() >= STRETCH_CACHE_LIMIT ||
                                         m_stretchBytes + bytes > STRETCH_CACHE_BYTES)) {
            SDL_DestroyTexture(m_stretchLru.back().texture);
            m_stretchBytes -= m_stretchLru.back().bytes;
            m_stretchIndex.erase(m_stretchLru.back().key);
            m_stretchLru.pop_back();
        }
        m_stretchBytes += bytes;
        m_stretchLru.push_front({key, texture, bytes});
        m_stretchIndex[key] = m_stretchLru.begin();
    }
    // A baked tint must not be applied a second time: 200 under 128 would go from 100 down to 50.
    // Other formats carry no baked tint and take it here, at each draw.
    if (tint) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
    } else {
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    }
    SDL_SetTextureAlphaMod(texture, colour.a);
    const SDL_Rect dst{x0, y0, outW, outH};
    SDL_RenderCopy(m_renderer, texture, nullptr, &dst);
    return true;
}

// If SDL cannot describe the renderer it is treated as not being a software one. The letterbox is
// worked out at once, so it and the raster scale are usable before the first frame.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts)
    : m_renderer(renderer), m_fonts(fonts) {
    SDL_RendererInfo info;
    m_software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateLetterbox();
}

// SDL frees a renderer's textures along with the renderer, so this object has to go first, while
// the textures it destroys still exist.
SdlRenderer::~SdlRenderer() {
    ClearPictures();
    for (auto& t : m_textLru)
        SDL_DestroyTexture(t.texture);
}

// Drops failed entries too, so a picture that could not be made is tried again afterwards. The
// stretched copies go as well, since their keys do not hold the raster scale and they were made
// from the pixels freed here. Pointers handed out by Picture are dead after this call.
void SdlRenderer::ClearPictures() {
    for (auto& [path, p] : m_pictures) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.pixels) SDL_FreeSurface(p.pixels);
    }
    m_pictures.clear();
    ClearStretched();
}

void SdlRenderer::ClearStretched() {
    for (auto& s : m_stretchLru)
        SDL_DestroyTexture(s.texture);
    m_stretchLru.clear();
    m_stretchIndex.clear();
    m_stretchBytes = 0;
}

// Must run before anything is drawn in a frame, because it can empty the picture cache while
// DrawQuad holds a pointer into it only for the length of one quad.
void SdlRenderer::UpdateLetterbox() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        // A minimised window may have no pixels at all: keep the size it had, so pictures are
        // not rasterised for a dot and then again on the way back. Before any frame, assume
        // the canvas's own size.
        if (m_rasterScale > 0.0f) return;
        w = static_cast<int>(Letterbox::CANVAS_WIDTH);
        h = static_cast<int>(Letterbox::CANVAS_HEIGHT);
    }
    m_letterbox = Letterbox(w, h);
    // The game lays out for the canvas this window shows.
    if (engine::World* world = engine::World::Current())
        world->SetCanvasSize(m_letterbox.CanvasSize());
    // Pictures are rasterised for the size they show, in quarter steps so a window being
    // dragged bigger does not redraw them every frame.
    const float raster = std::max(0.25f, std::ceil(m_letterbox.Scale() * 4.0f) / 4.0f);
    // The step is rounded up, so pictures are shrunk a little rather than enlarged: a scale of 1.1
    // becomes 1.25, and 0.1 becomes the minimum, 0.25. The field starts at 0, so the first call
    // always sets it.
    if (raster != m_rasterScale) {
        ClearPictures();
        m_rasterScale = raster;
    }
}

// With presenting off this returns at once, leaving the record of the shown frame and the skipped
// flag unchanged.
void SdlRenderer::Present(const engine::DrawList& list) {
    if (!m_presenting) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    // The size is compared along with the commands, because the same list looks different in a
    // resized window. The comparison needs a full copy of the commands, taken below once the frame
    // has been shown.
    m_lastSkipped =
        m_shown && w == m_shownWidth && h == m_shownHeight && *m_shown == list.Commands();
    if (m_lastSkipped) return;
    Render(list);
    SDL_RenderPresent(m_renderer);
    m_shown = list.Commands();
    m_shownWidth = w;
    m_shownHeight = h;
}

engine::Color SdlRenderer::BarColour(const engine::DrawList& list) const {
    // The last opaque flat quad over the whole canvas is the background on show.
    const engine::Vector2 canvas = m_letterbox.CanvasSize();
    engine::Color colour = m_background;
    int clips = 0;  // a clipped quad does not reach the bars
    for (const DrawCommand& c : list.Commands()) {
        if (c.kind == DrawCommand::Kind::CLIP_PUSH) ++clips;
        // Held at zero, so a pop without a push cannot make a later clip look like none.
        if (c.kind == DrawCommand::Kind::CLIP_POP) clips = std::max(0, clips - 1);
        if (c.kind != DrawCommand::Kind::QUAD || clips > 0 || c.color.a < 1.0f ||
            c.fillAmount < 1.0f)
            continue;
        if (!c.picture.empty() && c.picture != "Atlases/UI/White") continue;
        // Takes the bounds of all four corners, so a mirrored quad is measured like any other. The
        // half-unit tolerance below absorbs rounding: on a canvas 1000 wide, a right edge at 999.6
        // counts as covering it and one at 999.4 does not.
        float left = c.corners[0].x, right = left, bottom = c.corners[0].y, top = bottom;
        for (const engine::Vector2& p : c.corners) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        if (left <= 0.5f && bottom <= 0.5f && right >= canvas.x - 0.5f && top >= canvas.y - 0.5f)
            colour = c.color;
    }
    return colour;
}

// The letterbox comes first, since the bar colour, the viewport and the corners all depend on it.
// The clear paints the whole output in the bar colour, then the canvas is filled over it. Blending
// is off for these fills and on for the commands, a state DrawUpright restores after each opaque
// fill.
void SdlRenderer::Render(const engine::DrawList& list) {
    UpdateLetterbox();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    // The bars left beside or above the canvas (a wide window, or one taller than any phone)
    // are the colour of the screen's own background, so the game seems to go on into them.
    const SDL_Color bars = ToSdl(BarColour(list));
    SDL_SetRenderDrawColor(m_renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(m_renderer);
    const engine::Rect vp = m_letterbox.Viewport();
    const SDL_Color bg = ToSdl(m_background);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    const SDL_FRect canvas{vp.x, vp.y, vp.width, vp.height};
    SDL_RenderFillRectF(m_renderer, &canvas);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    WalkDrawList(
        list, [this](const DrawCommand& c) { DrawQuad(c); },
        [this](const DrawCommand& c) { DrawText(c); },
        [this](const engine::Rect* clip) { ApplyClip(clip); }, [this] { return m_clipEmpty; });
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::ApplyClip(const engine::Rect* canvasClip) {
    // Drawing never leaves the canvas for the bars.
    engine::Rect r = m_letterbox.Viewport();
    if (canvasClip) r = engine::Rect::Intersect(r, m_letterbox.CanvasRectToWindow(*canvasClip));
    // Rounds outwards, so partly covered pixels stay inside the clip: a clip from 10.3 to 15.3
    // becomes 10 to 16, six pixels wide.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.XMax())),
              y1 = static_cast<int>(std::ceil(r.YMax()));
    // SDL reads an empty clip as "no clip", so an empty one is kept here instead.
    m_clipEmpty = r.width <= 0.0f || r.height <= 0.0f || x1 <= x0 || y1 <= y0;
    // SDL keeps the previous clip rectangle here, so nothing may be drawn while the flag is set.
    // Render hands the flag to the walk for that purpose.
    if (m_clipEmpty) return;
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

namespace {
// How many times its natural size a drawn shape is shown, in half-octave steps from 1 up to 16.
// Image files and nine-slice pictures (whose borders keep their size) are drawn as they are.
float ShownZoom(const engine::PictureInfo& info, const DrawCommand& c) {
    if (info.slice[0] > 0 || info.slice[1] > 0 || info.slice[2] > 0 || info.slice[3] > 0)
        return 1.0f;
    if (!info.definition || info.definition->contains("file")) return 1.0f;
    if (info.size.x <= 0.0f || info.size.y <= 0.0f) return 1.0f;
    // Measured along the quad's own edges, so a turned picture gets the same zoom as an upright
    // one. Both lengths are in canvas units; the window's scale comes in later, through the raster
    // scale.
    const float width = Vector2::Distance(c.corners[0], c.corners[3]);
    const float height = Vector2::Distance(c.corners[0], c.corners[1]);
    const float zoom = std::max(width / info.size.x, height / info.size.y);
    if (!(zoom > 1.05f)) return 1.0f;
    // Rounding up keeps the raster at least as large as the picture is shown, up to the cap: a
    // zoom of 3 has log2 1.58, doubled 3.17, rounded up to 4 and halved to 2, which gives 4. A
    // zoom of 1.2 gives about 1.41.
    return std::min(16.0f, std::exp2(std::ceil(std::log2(zoom) * 2.0f) / 2.0f));
}
}  // namespace

void SdlRenderer::DrawQuad(const DrawCommand& c) {
    if (c.color.a <= 0.0f || c.fillAmount <= 0.0f) return;
    const float fill = std::min(1.0f, c.fillAmount);
    const PictureTexture* tex = nullptr;
    const engine::PictureInfo* info = nullptr;
    if (!c.picture.empty()) {
        info = engine::Atlases::Find(c.picture);
        if (!info) {
            // The insert succeeds only the first time, so a missing picture is logged once and not
            // on every frame.
            if (m_missing.insert(c.picture).second) {
                engine::Log::Warning("The picture '" + c.picture + "' is not in its atlas");
            }
            return;
        }
        tex = Picture(*info, ShownZoom(*info, c));
        if (!tex || !tex->texture) return;
    }

    // The quad's cells: nine for a sliced picture, cut where it is filled to.
    TextureExtent extent;
    if (tex) extent = {tex->width, tex->height, tex->texelsPerUnit, tex->contentU, tex->contentV};
    const QuadGrid grid = GridOfQuad(c.corners, info, tex ? &extent : nullptr, fill);
    const std::vector<Stop>& cols = grid.cols;
    const std::vector<Stop>& rows = grid.rows;

    Vector2 window[4];
    for (int i = 0; i < 4; ++i)
        window[i] = m_letterbox.CanvasToWindow(c.corners[i]);
    const SDL_Color colour = ToSdl(c.color);
    if (IsUpright(window)) {
        DrawUpright(window, cols, rows, tex, c.picture, colour);
        return;
    }
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(cols.size() * rows.size());
    for (const Stop& row : rows) {
        for (const Stop& col : cols) {
            const Vector2 p = Bilinear(window, col.at, row.at);
            // SDL_RenderGeometry takes texture coordinates from 0 to 1, so the stops go in as they
            // are, while the rectangle copies need them turned into texels.
            vertices.push_back({{p.x, p.y}, colour, {col.tex, row.tex}});
        }
    }
    std::vector<int> indices;
    const int n = static_cast<int>(cols.size());
    for (int j = 0; j + 1 < static_cast<int>(rows.size()); ++j) {
        for (int i = 0; i + 1 < n; ++i) {
            // Vertices lie row by row, n to a row, and neighbouring cells share them. With three
            // columns, the first cell of the second row has a = 3, b = 4, d = 6 and e = 7, giving
            // the triangles 3, 4, 7 and 3, 7, 6.
            const int a = j * n + i, b = a + 1, d = a + n, e = d + 1;
            indices.insert(indices.end(), {a, b, e, a, e, d});
        }
    }
    // The blit path tints through the texture; triangles tint through their vertices.
    if (tex) {
        SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->texture, 255);
    }
    SDL_RenderGeometry(m_renderer, tex ? tex->texture : nullptr, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Glyphs are rasterised in window pixels but laid out in canvas units, hence the divisions by the
// scale: size 24 at a scale of 1.5 uses a 36-pixel font, whose measures are then divided by 1.5.
void SdlRenderer::DrawText(const DrawCommand& c) {
    if (c.text.empty() || c.fontSize <= 0.0f || c.color.a <= 0.0f) return;
    const float scale = m_letterbox.Scale();
    const int pixelSize = std::clamp(static_cast<int>(std::lround(c.fontSize * scale)), 1, 512);
    TTF_Font* font = m_fonts.Get(c.font, pixelSize);
    if (!font) return;

    // The box's own axes, so turned labels turn their text.
    const Vector2 origin = c.corners[0];
    Vector2 ex = c.corners[3] - c.corners[0], ey = c.corners[1] - c.corners[0];
    const float boxW = ex.Length(), boxH = ey.Length();
    // A box with no width or height still gets usable axes, so its text is drawn from the corner
    // instead of being divided by zero.
    ex = boxW > 1e-4f ? ex / boxW : Vector2{1, 0};
    ey = boxH > 1e-4f ? ey / boxH : Vector2{0, 1};

    std::vector<std::string> lines;
    // An empty line is kept as an entry, so it still takes up its height, though the drawing loop
    // skips it.
    for (size_t start = 0;;) {
        const size_t end = c.text.find('\n', start);
        lines.push_back(
            c.text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) / scale;
    const float block = lineHeight * static_cast<float>(lines.size());
    // The top of the first line, measured up from the box's lower edge. In a box 100 high, two
    // lines of 20 make a block of 40: top-aligned starts at 100, middle at 70 and ends at 30,
    // bottom starts at 40 and ends at 0.
    float top = boxH;
    if (c.valign == engine::TextVAlign::MIDDLE) top = (boxH + block) * 0.5f;
    if (c.valign == engine::TextVAlign::BOTTOM) top = block;
    // Runs of one line share the line's baseline, whatever their size.
    if (c.baseline > 0.0f && c.valign == engine::TextVAlign::TOP) {
        // The baseline is measured down from the box's top. With a height of 100, a baseline of 30
        // and an ascent of 24, the line starts at 94, and its glyphs stand at 94 - 24 = 70, which
        // is 30 below the top.
        top = boxH - (c.baseline - static_cast<float>(TTF_FontAscent(font)) / scale);
    }
    const SDL_Color colour = ToSdl(c.color);

    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // A software renderer draws the text in its colour: tinting a copy is its slow path.
        const SDL_Color ink = m_software ? SDL_Color{colour.r, colour.g, colour.b, 255}
                                         : SDL_Color{255, 255, 255, 255};
        const TextTexture* t = Text(c.font, pixelSize, lines[i], ink);
        if (!t) continue;
        const float w = static_cast<float>(t->width) / scale,
                    h = static_cast<float>(t->height) / scale;
        float x = 0.0f;
        if (c.align == engine::TextAlign::CENTER) x = (boxW - w) * 0.5f;
        if (c.align == engine::TextAlign::RIGHT) x = boxW - w;
        const float yTop = top - lineHeight * static_cast<float>(i);
        // The text's y axis points up, so the lower-left corner is one text height below the
        // line's top. Text wider than its box is not cut: centred, x turns negative and it
        // overhangs both sides equally.
        const Vector2 ll = origin + ex * x + ey * (yTop - h);
        const Vector2 q[4] = {ll, ll + ey * h, ll + ey * h + ex * w, ll + ex * w};
        Vector2 window[4];
        for (int k = 0; k < 4; ++k)
            window[k] = m_letterbox.CanvasToWindow(q[k]);
        if (IsUpright(window)) {
            if (m_software) {
                SDL_SetTextureColorMod(t->texture, 255, 255, 255);
            } else {
                SDL_SetTextureColorMod(t->texture, colour.r, colour.g, colour.b);
            }
            SDL_SetTextureAlphaMod(t->texture, colour.a);
            const SDL_FRect dst{window[1].x, window[1].y, window[2].x - window[1].x,
                                window[0].y - window[1].y};
            SDL_RenderCopyF(m_renderer, t->texture, nullptr, &dst);
            continue;
        }
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->texture, 255);
        // The vertices tint what the texture does not already carry.
        const SDL_Color vertex = m_software ? SDL_Color{255, 255, 255, colour.a} : colour;
        SDL_Vertex v[4];
        const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int k = 0; k < 4; ++k)
            v[k] = {{window[k].x, window[k].y}, vertex, {uv[k][0], uv[k][1]}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(m_renderer, t->texture, v, 4, indices, 6);
    }
}

// The result points into the cache's list, whose nodes do not move, but a later call may evict it,
// so use it before asking for another line. Failures return null and are not cached.
const SdlRenderer::TextTexture* SdlRenderer::Text(const std::string& font, int pixelSize,
                                                  const std::string& line, SDL_Color ink) {
    // Rendered white and tinted by the vertices, so one texture serves every colour; or in
    // its own colour on a software renderer.
    std::string key = font;
    key += '\x1f';
    key += std::to_string((ink.r << 16) | (ink.g << 8) | ink.b);
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += '\x1f';
    key += line;
    if (auto it = m_textIndex.find(key); it != m_textIndex.end()) {
        m_textLru.splice(m_textLru.begin(), m_textLru, it->second);
        return &*it->second;
    }
    TTF_Font* f = m_fonts.Get(font, pixelSize);
    if (!f) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), ink);
    if (!surface) return nullptr;
    SDL_Texture* texture = Upload(m_renderer, surface);
    // The size is noted before the surface is freed, and the texture is checked only afterwards,
    // so a failed upload does not leak the surface.
    TextTexture entry{key, texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    while (m_textLru.size() >= TEXT_CACHE_LIMIT) {
        SDL_DestroyTexture(m_textLru.back().texture);
        m_textIndex.erase(m_textLru.back().key);
        m_textLru.pop_back();
    }
    m_textLru.push_front(std::move(entry));
    m_textIndex[key] = m_textLru.begin();
    return &m_textLru.front();
}

const SdlRenderer::PictureTexture* SdlRenderer::Picture(const engine::PictureInfo& info,
                                                        float zoom) {
    const std::string key = zoom > 1.0f ? info.path + "@" + std::to_string(zoom) : info.path;
    auto it = m_pictures.find(key);
    // A failed picture is stored too, with a null texture, so it is neither reloaded nor logged
    // again on each frame. References into an unordered_map survive rehashing, so the returned
    // pointer holds until ClearPictures.
    if (it == m_pictures.end()) it = m_pictures.emplace(key, MakePicture(info, zoom)).first;
    return it->second.texture ? &it->second : nullptr;
}

// Builds the texture from an image file or from a drawn shape. Each failure returns an entry whose
// texture is null, which Picture reports as null.
SdlRenderer::PictureTexture SdlRenderer::MakePicture(const engine::PictureInfo& info, float zoom) {
    PictureTexture out;
    const engine::Json& def = *info.definition;
    if (def.contains("file")) {
        const std::string file = engine::json::String(def, "file");
        // Resolve keeps the lookup inside the resource folder.
        const auto resolved = engine::Resources::Resolve(file, {".png", ".jpg"});
        if (!resolved) {
            engine::Log::Error("The picture '" + info.path + "' names a missing image '" + file +
                               "'");
            return out;
        }
        SDL_Surface* image = IMG_Load(resolved->c_str());
        if (!image) {
            engine::Log::Error("The picture '" + info.path + "' could not be read from '" + file +
                               "': " + IMG_GetError());
            return out;
        }
        SDL_Rect rect{0, 0, image->w, image->h};
        if (def.contains("rect") && def["rect"].is_array() && def["rect"].size() == 4) {
            const auto& r = def["rect"];
            // Kept to a range SDL can add up without overflowing; the image bounds it anyway.
            auto num = [](const engine::Json& v) {
                constexpr double LIMIT = 1 << 24;
                return v.is_number() ? static_cast<int>(std::clamp(v.get<double>(), -LIMIT, LIMIT))
                                     : 0;
            };
            rect = {num(r[0]), num(r[1]), num(r[2]), num(r[3])};
        }
        SDL_Rect bounds{0, 0, image->w, image->h};
        SDL_Rect clipped;
        // A rectangle partly outside the image is cut to it: 100 wide from x = 50 in an image 64
        // wide leaves 14. Only one with nothing inside is an error.
        if (!SDL_IntersectRect(&rect, &bounds, &clipped)) {
            engine::Log::Error("The picture '" + info.path + "' lies outside its image");
            SDL_FreeSurface(image);
            return out;
        }
        SDL_Surface* region =
            SDL_CreateRGBSurfaceWithFormat(0, clipped.w, clipped.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (region) {
            SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(image, &clipped, region, nullptr);
            out.texture = Upload(m_renderer, region);
            out.width = clipped.w;
            out.height = clipped.h;
            out.texelsPerUnit = info.size.x > 0 ? clipped.w / info.size.x : 1.0f;
            // On a software renderer the surface passes to the entry, and ClearPictures frees it.
            // Otherwise the texture is enough and the surface is freed here.
            if (m_software && out.texture) {
                out.pixels = region;
            } else {
                SDL_FreeSurface(region);
            }
        }
        SDL_FreeSurface(image);
        return out;
    }

    ShapeSpec spec;
    std::string error;
    if (!ReadShapeSpec(def, spec, error)) {
        engine::Log::Error("The picture '" + info.path + "' cannot be drawn: " + error);
        return out;
    }
    // The raster scale is multiplied by the zoom, so 1.25 and 2 rasterise at 2.5 pixels per unit.
    // The cache key holds only the zoom, which is why UpdateLetterbox empties the cache when the
    // raster scale changes.
    const Bitmap bmp = RasteriseShape(spec, m_rasterScale * zoom,
                                      [this](const std::string& font, char32_t cp, int px) {
                                          return m_fonts.Glyph(font, cp, px);
                                      });
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<engine::Color32*>(bmp.pixels.data()), bmp.width, bmp.height, 32, bmp.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    out.texture = Upload(m_renderer, surface);
    // The surface only borrows the bitmap's pixels: a software renderer keeps its own copy.
    if (m_software && out.texture) out.pixels = SDL_DuplicateSurface(surface);
    SDL_FreeSurface(surface);
    out.width = bmp.width;
    out.height = bmp.height;
    out.texelsPerUnit = bmp.scale;
    // The bitmap is whole pixels while the shape may not be: 33 units at a scale of 1.5 fill 49.5
    // of 50 pixels, a share of 0.99. The grid needs this share to keep the unused edge out of the
    // quad.
    out.contentU = std::min(1.0f, spec.size.x * bmp.scale / static_cast<float>(bmp.width));
    out.contentV = std::min(1.0f, spec.size.y * bmp.scale / static_cast<float>(bmp.height));
    return out;
}

}  // namespace platform
