#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>

#include "engine/Atlas.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Vector2;

// The renderer over a software surface of 540 x 960 pixels: half a canvas unit per pixel.
class SdlRendererTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        engine::Resources::SetRoot(&m_files, TESSEL_TEST_DATA_DIR);
        engine::Atlases::ClearCache();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_surface, nullptr);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr);
        m_fonts = std::make_unique<platform::SdlFonts>();
        m_renderer = std::make_unique<platform::SdlRenderer>(m_sdl, *m_fonts);
        m_renderer->SetBackground(Color::Black());
    }
    void TearDown() override {
        m_renderer.reset();
        m_fonts.reset();
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
        engine::Atlases::ClearCache();
        engine::Resources::SetRoot(nullptr, "");
        TTF_Quit();
    }

    // A quad over a canvas rectangle (y up).
    static DrawCommand Quad(engine::Rect r, Color colour, std::string picture = {}) {
        DrawCommand c;
        c.color = colour;
        c.picture = std::move(picture);
        c.corners[0] = {r.x, r.y};
        c.corners[1] = {r.x, r.YMax()};
        c.corners[2] = {r.XMax(), r.YMax()};
        c.corners[3] = {r.XMax(), r.y};
        return c;
    }
    // The pixel under a canvas point.
    SDL_Color At(Vector2 canvas) const {
        const int x = static_cast<int>(canvas.x * 0.5f),
                  y = static_cast<int>((1920 - canvas.y) * 0.5f);
        const auto* p =
            static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static bool Is(SDL_Color c, uint8_t r, uint8_t g, uint8_t b, int tolerance = 3) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
               std::abs(c.b - b) <= tolerance;
    }
    void Render() { m_renderer->Render(m_list); }

    platform::DesktopFileSystem m_files;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<platform::SdlFonts> m_fonts;
    std::unique_ptr<platform::SdlRenderer> m_renderer;
    engine::DrawList m_list;
};

TEST_F(SdlRendererTest, FlatQuadLandsWhereTheCanvasSaysWithYUp) {
    m_list.Add(Quad({0, 0, 540, 960}, Color::FromBytes(255, 0, 0)));  // lower-left quarter
    Render();
    EXPECT_TRUE(Is(At({100, 100}), 255, 0, 0));
    EXPECT_TRUE(Is(At({530, 950}), 255, 0, 0));
    EXPECT_TRUE(Is(At({100, 1800}), 0, 0, 0));  // upper-left stays background
    EXPECT_TRUE(Is(At({900, 100}), 0, 0, 0));
}

TEST_F(SdlRendererTest, TintAndFadeBlendOverWhatIsBelow) {
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 255)));
    m_list.Add(Quad({0, 0, 1080, 1920}, Color{1, 0, 0, 0.5f}, "Atlases/TestPictures/White"));
    Render();
    EXPECT_TRUE(Is(At({540, 960}), 128, 0, 127, 4));
}

TEST_F(SdlRendererTest, CornersTurnTheQuad) {
    // A diamond: the square's corners on the middle of each side of its box.
    DrawCommand c;
    c.color = Color::White();
    c.corners[0] = {540, 760};
    c.corners[1] = {340, 960};
    c.corners[2] = {540, 1160};
    c.corners[3] = {740, 960};
    m_list.Add(c);
    Render();
    EXPECT_TRUE(Is(At({540, 960}), 255, 255, 255));
    EXPECT_TRUE(Is(At({540, 1140}), 255, 255, 255));
    EXPECT_TRUE(Is(At({360, 780}), 0, 0, 0));  // the box's corner is outside the diamond
    EXPECT_TRUE(Is(At({720, 1140}), 0, 0, 0));
}

TEST_F(SdlRendererTest, FillAmountShowsTheLeftShare) {
    DrawCommand c = Quad({0, 0, 1080, 1920}, Color::White(), "Atlases/TestPictures/White");
    c.fillAmount = 0.25f;
    m_list.Add(c);
    Render();
    EXPECT_TRUE(Is(At({100, 960}), 255, 255, 255));
    EXPECT_TRUE(Is(At({260, 960}), 255, 255, 255));
    EXPECT_TRUE(Is(At({290, 960}), 0, 0, 0));
    EXPECT_TRUE(Is(At({900, 960}), 0, 0, 0));
}

TEST_F(SdlRendererTest, AShapeShownLargerThanItsSizeIsDrawnForThatSizeNotBlownUp) {
    // A 16-unit disc shown 128 units wide (64 pixels): its edge stays a pixel or two soft, as a
    // picture drawn for that size; a blown-up 8-pixel disc would blur it over eight.
    m_list.Add(Quad({476, 896, 128, 128}, Color::White(), "Atlases/TestPictures/SmallDisc"));
    Render();
    int soft = 0;
    for (float x = 476; x < 604; x += 2.0f) {
        const SDL_Color c = At({x + 1, 960});
        soft += c.r > 24 && c.r < 232;
    }
    EXPECT_LE(soft, 4) << "pixels half-covered across the disc's middle";
    EXPECT_TRUE(Is(At({540, 960}), 255, 255, 255));
    EXPECT_TRUE(Is(At({480, 900}), 0, 0, 0, 8)) << "the corner outside the disc stays empty";
}

TEST_F(SdlRendererTest, NineSliceKeepsItsBorderWhenStretched) {
    // 40 x 40 with an 8-unit blue frame and 10-unit slices, stretched over the whole canvas.
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::White(), "Atlases/TestPictures/Framed"));
    Render();
    EXPECT_TRUE(Is(At({3, 960}), 0, 0, 255, 8));
    EXPECT_TRUE(Is(At({960, 1916}), 0, 0, 255, 8));
    // Stretched without slices the frame would be 216 units wide here.
    EXPECT_TRUE(Is(At({30, 960}), 255, 255, 255, 8));
    EXPECT_TRUE(Is(At({540, 40}), 255, 255, 255, 8));
    EXPECT_TRUE(Is(At({540, 960}), 255, 255, 255));
}

TEST_F(SdlRendererTest, ClipsNestAndAnEmptyClipHidesEverything) {
    auto push = [&](engine::Rect clip) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::CLIP_PUSH;
        c.clip = clip;
        m_list.Add(c);
    };
    auto pop = [&](engine::Rect outer) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::CLIP_POP;
        c.clip = outer;
        m_list.Add(c);
    };
    const engine::Rect left{0, 0, 540, 1920};
    push(left);
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::FromBytes(0, 255, 0)));
    push({0, 0, 0, 0});  // a scroll view scrolled out of its mask: nothing inside shows
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::FromBytes(255, 0, 0)));
    pop(left);
    m_list.Add(Quad({0, 1800, 1080, 120}, Color::FromBytes(0, 0, 255)));  // back in the outer clip
    pop({});
    m_list.Add(Quad({0, 0, 1080, 100}, Color::FromBytes(255, 255, 0)));  // unclipped again
    Render();
    EXPECT_TRUE(Is(At({200, 960}), 0, 255, 0));
    EXPECT_TRUE(Is(At({800, 960}), 0, 0, 0));
    EXPECT_TRUE(Is(At({200, 1850}), 0, 0, 255));
    EXPECT_TRUE(Is(At({800, 1850}), 0, 0, 0));
    EXPECT_TRUE(Is(At({800, 50}), 255, 255, 0));
}

TEST_F(SdlRendererTest, TextIsDrawnInsideItsBox) {
    if (m_fonts->PathOf("Text").empty()) GTEST_SKIP() << "no text font installed";
    DrawCommand c;
    c.kind = DrawCommand::Kind::TEXT;
    c.text = "Tessel";
    c.font = "Text";
    c.fontSize = 120;
    c.color = Color::White();
    c.align = engine::TextAlign::LEFT;
    c.valign = engine::TextVAlign::TOP;
    c.corners[0] = {100, 1300};
    c.corners[1] = {100, 1500};
    c.corners[2] = {1000, 1500};
    c.corners[3] = {1000, 1300};
    m_list.Add(c);
    Render();
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            const auto* p =
                static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
            if (p[0] < 128) continue;
            const float cx = x * 2.0f, cy = 1920 - y * 2.0f;
            const bool inBox = cx >= 100 && cx <= 1000 && cy >= 1300 && cy <= 1500;
            (inBox ? lit : litOutside)++;
        }
    }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(litOutside, 0);
    // The run starts at the left of the box and is far shorter than the box.
    EXPECT_FALSE(Is(At({900, 1420}), 255, 255, 255, 100));
    EXPECT_EQ(m_renderer->CachedTextCount(), 1u);
    Render();  // drawn again from the cache
    EXPECT_EQ(m_renderer->CachedTextCount(), 1u);
}

TEST_F(SdlRendererTest, MissingAndBrokenPicturesAreReportedOnceAndSkipped) {
    engine::LogCapture log;
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::White(), "Atlases/TestPictures/Nowhere"));
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::White(), "Atlases/TestPictures/Broken"));
    Render();
    Render();
    EXPECT_TRUE(Is(At({540, 960}), 0, 0, 0));
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Nowhere"));
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "unknown shape 'pentagon'"));
}

TEST_F(SdlRendererTest, ImagePicturesDrawTheirRegionOfThePng) {
    // RedGreen.png is 32 x 16: red on the left half, green on the right.
    m_list.Add(Quad({0, 0, 540, 1920}, Color::White(), "Atlases/TestPictures/RedGreen"));
    m_list.Add(Quad({540, 960, 540, 960}, Color::White(), "Atlases/TestPictures/Green"));
    // A region far larger than the image is cut to the image.
    m_list.Add(Quad({540, 0, 540, 960}, Color::White(), "Atlases/TestPictures/Oversized"));
    Render();
    EXPECT_TRUE(Is(At({100, 960}), 255, 0, 0));
    EXPECT_TRUE(Is(At({440, 960}), 0, 255, 0));
    EXPECT_TRUE(Is(At({600, 1800}), 0, 255, 0));
    EXPECT_TRUE(Is(At({1000, 1000}), 0, 255, 0));
    EXPECT_TRUE(Is(At({600, 100}), 255, 0, 0));
    EXPECT_TRUE(Is(At({1000, 100}), 0, 255, 0));
    EXPECT_EQ(engine::Atlases::Find("Atlases/TestPictures/Green")->size, Vector2(16, 16));
}

TEST_F(SdlRendererTest, BrokenImagePicturesAreReportedNotFatal) {
    engine::LogCapture log;
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::White(), "Atlases/TestPictures/WordsForRect"));
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::White(), "Atlases/TestPictures/NoFile"));
    EXPECT_NO_THROW(Render());
    EXPECT_TRUE(Is(At({540, 960}), 0, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "'Atlases/TestPictures/WordsForRect'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "missing image 'Pictures/Missing.png'"));
}

TEST(SdlRendererOutput, AnOutputWithNoPixelsKeepsAUsableLetterbox) {
    // What a minimised window can report: nothing to draw into.
    SDL_Surface* none = SDL_CreateRGBSurfaceWithFormat(0, 0, 0, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(none, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(none);
    ASSERT_NE(sdl, nullptr);
    {
        platform::SdlFonts fonts;
        platform::SdlRenderer renderer(sdl, fonts);
        EXPECT_FLOAT_EQ(renderer.GetLetterbox().Scale(), 1.0f) << "not a one-pixel window";
        engine::DrawList list;
        DrawCommand c;
        c.color = Color::White();
        c.corners[1] = {0, 1920};
        c.corners[2] = {1080, 1920};
        c.corners[3] = {1080, 0};
        list.Add(c);
        renderer.Render(list);
        EXPECT_FLOAT_EQ(renderer.GetLetterbox().Scale(), 1.0f);
        const Vector2 centre = renderer.GetLetterbox().WindowToCanvas({540, 960});
        EXPECT_FLOAT_EQ(centre.x, 540);
        EXPECT_FLOAT_EQ(centre.y, 960);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(none);
}

// An idle window: a frame that would draw what the window shows already is not drawn; any
// change, a new output size or lost pixels draw it again.
TEST_F(SdlRendererTest, AFrameLikeTheOneShownIsNotDrawnAgain) {
    m_renderer->SetPresenting(true);
    m_list.Add(Quad({0, 0, 1080, 1920}, Color::FromBytes(255, 0, 0)));
    m_renderer->Present(m_list);
    EXPECT_FALSE(m_renderer->LastFrameSkipped());
    m_renderer->Present(m_list);
    EXPECT_TRUE(m_renderer->LastFrameSkipped());
    EXPECT_TRUE(Is(At({540, 960}), 255, 0, 0));

    engine::DrawList changed;
    changed.Add(Quad({0, 0, 1080, 1920}, Color::FromBytes(0, 0, 255)));
    m_renderer->Present(changed);
    EXPECT_FALSE(m_renderer->LastFrameSkipped());
    EXPECT_TRUE(Is(At({540, 960}), 0, 0, 255));

    m_renderer->Invalidate();
    m_renderer->Present(changed);
    EXPECT_FALSE(m_renderer->LastFrameSkipped());
    m_renderer->Present(changed);
    EXPECT_TRUE(m_renderer->LastFrameSkipped());
}

// Upright pictures take the blit path and tint through the texture; the same picture turned
// afterwards must not keep that tint.
TEST_F(SdlRendererTest, ATintOnTheBlitPathDoesNotStayOnTheTurnedPicture) {
    m_list.Add(Quad({0, 0, 540, 960}, Color::FromBytes(0, 0, 0), "Atlases/TestPictures/Green"));
    DrawCommand turned;
    turned.color = Color::White();
    turned.picture = "Atlases/TestPictures/Green";
    turned.corners[0] = {810, 1160};
    turned.corners[1] = {610, 1360};
    turned.corners[2] = {810, 1560};
    turned.corners[3] = {1010, 1360};
    m_list.Add(turned);
    Render();
    EXPECT_TRUE(Is(At({270, 480}), 0, 0, 0));
    EXPECT_TRUE(Is(At({810, 1360}), 0, 255, 0));
}

// The software renderer keeps each picture stretched for the size and tint it shows at: the
// same picture in another colour, at another size or cut by another fill is another copy,
// and none of them shows the last one's colour.
TEST_F(SdlRendererTest, StretchedCopiesFollowTintSizeAndFill) {
    const std::string white = "Atlases/TestPictures/White";
    struct Case {
        engine::Rect rect;
        Color colour;
        float fill;
        Vector2 inside, outside;
        uint8_t r, g, b;
    };
    const Case cases[] = {
        {{0, 0, 540, 960}, Color::FromBytes(255, 0, 0), 1.0f, {500, 900}, {600, 900}, 255, 0, 0},
        {{0, 0, 540, 960}, Color::FromBytes(0, 0, 255), 1.0f, {500, 900}, {600, 900}, 0, 0, 255},
        {{0, 0, 1080, 960}, Color::FromBytes(0, 0, 255), 1.0f, {1000, 900}, {500, 1000}, 0, 0, 255},
        {{0, 0, 1080, 960}, Color::FromBytes(0, 0, 255), 0.5f, {500, 900}, {600, 900}, 0, 0, 255},
        {{0, 0, 540, 960}, Color{1, 0, 0, 0.5f}, 1.0f, {500, 900}, {600, 900}, 128, 0, 0},
    };
    for (const Case& k : cases) {
        m_list.Clear();
        DrawCommand c = Quad(k.rect, k.colour, white);
        c.fillAmount = k.fill;
        m_list.Add(c);
        Render();
        EXPECT_TRUE(Is(At(k.inside), k.r, k.g, k.b, 4)) << k.rect.width << " fill " << k.fill;
        EXPECT_TRUE(Is(At(k.outside), 0, 0, 0)) << k.rect.width << " fill " << k.fill;
    }
    // A fade of the same tint shares its copy.
    EXPECT_EQ(m_renderer->CachedStretchCount(), 4u);
    Render();  // the last one again, from its copy
    EXPECT_EQ(m_renderer->CachedStretchCount(), 4u);
}

// A picture whose size changes every frame (a particle, a tween) cannot fill the memory.
TEST_F(SdlRendererTest, StretchedCopiesAreBounded) {
    for (int size = 1; size <= static_cast<int>(platform::SdlRenderer::STRETCH_CACHE_LIMIT) + 40;
         ++size) {
        m_list.Clear();
        m_list.Add(Quad({0, 0, 2.0f * static_cast<float>(size), 100}, Color::White(),
                        "Atlases/TestPictures/Green"));
        Render();
    }
    EXPECT_EQ(m_renderer->CachedStretchCount(), platform::SdlRenderer::STRETCH_CACHE_LIMIT);
    EXPECT_TRUE(Is(At({200, 50}), 0, 255, 0));

    // Large copies are bounded by their memory long before their count.
    for (int step = 0; step < 100; ++step) {
        m_list.Clear();
        m_list.Add(Quad({0, 0, 1080.0f - 2.0f * static_cast<float>(step), 1920}, Color::White(),
                        "Atlases/TestPictures/Green"));
        Render();
        ASSERT_LE(m_renderer->CachedStretchBytes(), platform::SdlRenderer::STRETCH_CACHE_BYTES);
    }
    EXPECT_LT(m_renderer->CachedStretchCount(), 100u);
    EXPECT_TRUE(Is(At({500, 960}), 0, 255, 0));
}

// Text drawn in its colour, upright and turned, is tinted once.
TEST_F(SdlRendererTest, ColouredTextKeepsItsColour) {
    if (m_fonts->PathOf("Text").empty()) GTEST_SKIP() << "no text font installed";
    for (const bool turned : {false, true}) {
        m_list.Clear();
        DrawCommand c;
        c.kind = DrawCommand::Kind::TEXT;
        c.text = "\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88";  // full blocks: solid ink
        c.font = "Text";
        c.fontSize = 200;
        c.color = Color::FromBytes(255, 128, 0);
        c.corners[0] = {100, 1300};
        c.corners[1] = {100, 1600};
        c.corners[2] = {1000, 1600};
        c.corners[3] = {1000, 1300};
        if (turned) c.corners[2].x += 0.5f;  // not quite upright: the triangle path
        m_list.Add(c);
        Render();
        int orange = 0;
        for (int y = 0; y < 960; ++y) {
            for (int x = 0; x < 540; ++x) {
                const auto* p =
                    static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch + x * 4;
                if (Is({p[0], p[1], p[2], 255}, 255, 128, 0, 6)) ++orange;
            }
        }
        EXPECT_GT(orange, 200) << (turned ? "turned" : "upright");
    }
}

}  // namespace

namespace {

// The pixel of a surface at (x, y) as bytes.
std::array<Uint8, 3> SurfacePixel(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// A wide window keeps bars beside the canvas: they take the colour of the screen's background
// (the last opaque flat quad over the whole canvas), or the renderer's own without one; never
// black. A tall one has none: a quad over the whole (taller) canvas reaches the top and bottom.
TEST(SdlRendererOutput, BarsShowTheBackgroundAndATallWindowHasNone) {
    using Pixel = std::array<Uint8, 3>;
    const struct {
        int w, h;
        bool background;  // the frame draws a screen background
        Pixel bars;
    } CASES[] = {{1920, 1080, true, {200, 50, 90}},
                 {1920, 1080, false, {10, 20, 30}},
                 {1080, 2340, true, {200, 50, 90}}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.background ? "" : " bare"));
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target, nullptr);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(sdl, nullptr);
        {
            platform::SdlFonts fonts;
            platform::SdlRenderer renderer(sdl, fonts);
            renderer.SetBackground(Color::FromBytes(10, 20, 30));
            const Vector2 canvas = renderer.GetLetterbox().CanvasSize();
            engine::DrawList list;
            DrawCommand full;
            full.color = c.background ? Color::FromBytes(200, 50, 90) : Color::White();
            if (!c.background) full.color.a = 0.5f;  // a dimmer is no background
            full.corners[1] = {0, canvas.y};
            full.corners[2] = {canvas.x, canvas.y};
            full.corners[3] = {canvas.x, 0};
            list.Add(full);
            renderer.Render(list);
            if (c.w > c.h) {
                EXPECT_EQ(SurfacePixel(target, 5, c.h / 2), c.bars);
                EXPECT_EQ(SurfacePixel(target, c.w - 5, c.h / 2), c.bars);
            } else {
                EXPECT_FLOAT_EQ(canvas.y, 2340);
                EXPECT_EQ(SurfacePixel(target, c.w / 2, 0), c.bars);
                EXPECT_EQ(SurfacePixel(target, c.w / 2, c.h - 1), c.bars);
            }
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
}

}  // namespace
