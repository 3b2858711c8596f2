#include "platform/web/WebFrontEnd.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/common/FrameStep.h"
#include "platform/common/PictureSheet.h"
#include "platform/common/StbFonts.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebRenderer.h"

EM_JS(void, tessel_say, (const char* text), {
    if (Module.tessel && Module.tessel.say) Module.tessel.say(UTF8ToString(text));
});
EM_JS(void, tessel_frame_drawn, (int frames, double milliseconds), {
    const t = Module.tessel;
    if (!t) return;
    t.framesDrawn = frames;
    // The last few hundred frames' step-and-draw times, for the benchmark.
    t.frameTimes = t.frameTimes || [];
    t.frameTimes.push(milliseconds);
    if (t.frameTimes.length > 600) t.frameTimes.shift();
});
EM_JS(void, tessel_safe_area, (float* insets), {
    const a = Module.tessel && Module.tessel.safeArea ? Module.tessel.safeArea() : [ 0, 0, 0, 0 ];
    for (let i = 0; i < 4; ++i)
        HEAPF32[(insets >> 2) + i] = a[i];
});
EM_JS(int, tessel_measure_finish, (),
      { return Module.tessel && Module.tessel.finishFrames ? 1 : 0; });
EM_JS(void, tessel_ready, (), {
    if (Module.tessel && Module.tessel.ready) Module.tessel.ready();
});

namespace platform {

namespace {

constexpr const char* CANVAS = "#canvas";
// The same faces as the desktop, packed with the page's data.
constexpr std::pair<const char*, const char*> FONT_FILES[] = {
    {"Text", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"TextBold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"Title", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    {"Icons", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
};

// Everything the page's game is made of; it lives as long as the page.
struct WebGame {
    StbFonts fonts;
    StbTextMetrics metrics{fonts};
    WebRenderer renderer{fonts};
    WebInput input{renderer};
    WebAudio audio;
    std::unique_ptr<WebFileSystem> files;
    std::unique_ptr<WebPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<FrameStep> step;
    int cssWidth = 0, cssHeight = 0;
    double ratio = 0;
    bool hidden = false;
    bool readySent = false;
};

double Now() {
    return emscripten_get_now() / 1000.0;
}

// The backing store is the canvas's CSS size times the device pixel ratio, so it is sharp at
// any density; it follows resizes and turns of the phone.
void FollowCanvas(WebGame& game) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(std::lround(cssW)), h = static_cast<int>(std::lround(cssH));
    if (w == game.cssWidth && h == game.cssHeight && ratio == game.ratio) return;
    game.cssWidth = w;
    game.cssHeight = h;
    game.ratio = ratio;
    const int pw = static_cast<int>(std::lround(cssW * ratio));
    const int ph = static_cast<int>(std::lround(cssH * ratio));
    if (pw <= 0 || ph <= 0) return;
    emscripten_set_canvas_element_size(CANVAS, pw, ph);
    game.renderer.Resize(pw, ph);
    const float pixelsPerCss = cssW > 0 ? static_cast<float>(pw / cssW) : 1.0f;
    game.input.SetPixelRatio(pixelsPerCss);
    // The game lays out for the canvas this page shows, clear of the notch and the home bar.
    if (engine::World* world = engine::World::Current()) {
        const Letterbox& box = game.renderer.GetLetterbox();
        world->SetCanvasSize(box.CanvasSize());
        float css[4] = {};
        tessel_safe_area(css);
        const float k = pixelsPerCss / box.Scale();
        world->SetSafeArea({css[0] * k, css[1] * k, css[2] * k, css[3] * k});
    }
}

void Frame(void* user) {
    auto& game = *static_cast<WebGame*>(user);
    FollowCanvas(game);
    const double now = Now();
    // A frame due within half an animation frame runs now, so a cap of 30 takes every second
    // one of a 60 Hz screen rather than drifting to every third.
    if (game.step->SecondsUntilDue(now) > 0.008) return;
    const bool running = game.step->Run(now);
    // The benchmark asks for the drawing to be finished too, not only handed to the GPU: a
    // pixel read back waits for it.
    if (tessel_measure_finish()) {
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    const double took = emscripten_get_now() - now * 1000.0;
    if (!running) {
        emscripten_cancel_main_loop();
        tessel_say("The game has ended. Reload the page to play again.");
        return;
    }
    tessel_frame_drawn(static_cast<int>(game.renderer.FramesDrawn()), took);
    if (!game.readySent && game.renderer.FramesDrawn() > 0) {
        game.readySent = true;
        tessel_ready();
    }
}

WebGame* s_game = nullptr;  // for the page's questions below

}  // namespace

// The texts the canvas shows, one run a line with its centre, so a browser test can tell which
// screen is up (as the headless front end's tests read its draw list).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tessel_screen_text() {
    static std::string text;
    text.clear();
    if (s_game && s_game->renderer.Shown()) {
        for (const engine::DrawCommand& c : *s_game->renderer.Shown()) {
            if (c.kind != engine::DrawCommand::Kind::TEXT) continue;
            // The run's centre in canvas units, so a test can touch what it reads.
            const engine::Vector2 centre = (c.corners[0] + c.corners[2]) * 0.5f;
            text += c.text;
            text += '\t' + std::to_string(static_cast<int>(centre.x)) + '\t' +
                    std::to_string(static_cast<int>(centre.y)) + '\n';
        }
    }
    return text.c_str();
}

namespace {

// A hidden tab gets no animation frames, so the pause (music stops, the game saves) runs in
// one step of its own straight away; showing the page again resumes in the next frame.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    auto& game = *static_cast<WebGame*>(user);
    const bool hidden = e->hidden != 0;
    if (hidden == game.hidden) return EM_FALSE;
    game.hidden = hidden;
    game.input.SetHidden(hidden);
    if (hidden) game.step->Run(Now());
    game.renderer.Invalidate();
    return EM_FALSE;
}

}  // namespace

int RunWeb(const WebOptions& options, const std::function<void(const std::string&)>& boot) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // Kept between frames, so a frame redraws only what changed.
    attributes.preserveDrawingBuffer = EM_TRUE;
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(CANVAS, &attributes);
    }
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        tessel_say("This browser cannot draw the game: WebGL is switched off or not available.");
        return 1;
    }

    // Never freed: the page's game lasts as long as the page.
    auto* game = new WebGame;
    s_game = game;
    for (const auto& [face, file] : FONT_FILES)
        game->fonts.Load(face, file);
    game->fonts.ApplyFallbacks();
    if (!game->renderer.Init()) {
        tessel_say("This browser cannot draw the game: its WebGL refused the game's shaders.");
        return 1;
    }
    FollowCanvas(*game);
    game->files = std::make_unique<WebFileSystem>(options.dataDir);
    game->platform = std::make_unique<WebPlatform>(*game->files, options.dataDir);

    engine::FrontEnd frontEnd;
    frontEnd.renderer = &game->renderer;
    frontEnd.input = &game->input;
    frontEnd.text = &game->metrics;
    frontEnd.audio = &game->audio;
    frontEnd.clock = &engine::Clock::System();
    frontEnd.files = game->files.get();
    frontEnd.platform = game->platform.get();
    frontEnd.resourceRoot = options.resourceRoot;
    game->engine = std::make_unique<engine::Engine>(frontEnd);
    PictureSheet::Register();
    boot(options.startScene);
    game->step = std::make_unique<FrameStep>(*game->engine, false, 1.0f / 60.0f);
    game->cssWidth = 0;  // the first frame tells the world its canvas
    FollowCanvas(*game);
    emscripten_set_visibilitychange_callback(game, EM_FALSE, OnVisibility);
    // The browser calls the step once per animation frame; main returns to the page now.
    emscripten_set_main_loop_arg(Frame, game, 0, EM_FALSE);
    return 0;
}

}  // namespace platform
