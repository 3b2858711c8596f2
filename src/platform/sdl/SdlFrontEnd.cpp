#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/common/FrameStep.h"
#include "platform/common/Letterbox.h"
#include "platform/common/PictureRasteriser.h"
#include "platform/common/PictureSheet.h"
#include "platform/desktop/DesktopFileSystem.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/SimulatedClock.h"
#include "platform/sdl/Emblem.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

namespace {
std::atomic<bool> s_raiseRequested{false};
}  // namespace

void RequestWindowRaise() {
    s_raiseRequested = true;
}

namespace {

// Offscreen frames advance by this when the game sets no frame rate, so screenshots are the
// same on every run.
constexpr float OFFSCREEN_FRAME_TIME = 1.0f / 30.0f;
constexpr long OFFSCREEN_DEFAULT_FRAMES = 30;

struct SdlLibraries {
    bool ok = false;
    explicit SdlLibraries(Uint32 flags) {
        if (SDL_Init(flags) != 0) {
            std::fprintf(stderr, "tessel: SDL did not start: %s\n", SDL_GetError());
            return;
        }
        if (TTF_Init() != 0)
            engine::Log::Error(std::string("The font library did not start: ") + TTF_GetError());
        IMG_Init(IMG_INIT_PNG);
        ok = true;
    }
    ~SdlLibraries() {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// The game's emblem as the window's icon.
void SetWindowIcon(SDL_Window* window) {
    Bitmap icon = RasteriseShape(EmblemShape(), 1.0f);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// A portrait window about 85% of the screen's height.
void WindowSize(int& w, int& h) {
    h = 960;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) h = usable.h * 85 / 100;
    w = static_cast<int>(h * Letterbox::CANVAS_WIDTH / Letterbox::CANVAS_HEIGHT);
}

// The PNG of a surface, made in memory so that writing it to the file can be checked byte by byte.
bool EncodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(ops->hidden.unknown.data1)->size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ops->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

// Writes every byte to an open file and, for a regular file, makes sure it reached the disk; a
// full disk or a device that takes nothing is an error, not a short picture. Closes the file.
bool WriteWholeTo(int fd, const std::string& data, std::string& error) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fdatasync(fd) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Opens a device or a pipe as it is and writes every byte to it.
bool WriteWhole(const std::string& file, const std::string& data, std::string& error) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    return WriteWholeTo(fd, data, error);
}

// A regular file: written beside it under a name of its own, then renamed over it, so a write
// that fails part way leaves no cut picture (nor a stray temporary file).
bool WriteThroughTemporary(const std::string& file, const std::string& data, std::string& error) {
    std::string temp = file + DesktopFileSystem::TEMP_SUFFIX + "XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    (void)::fchmod(fd, 0644);
    if (!WriteWholeTo(fd, data, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool SaveScreenshot(SDL_Renderer* renderer, SDL_Surface* target, const std::string& file) {
    SDL_Surface* shot = target;
    if (!shot) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                          shot->pitch) != 0) {
            if (shot) SDL_FreeSurface(shot);
            std::fprintf(stderr, "tessel: could not read the frame back: %s\n", SDL_GetError());
            return false;
        }
    }
    std::string png;
    std::string error;
    bool ok = EncodePng(shot, png);
    if (!ok) error = IMG_GetError();
    if (ok) {
        // A file goes through a temporary file beside it, so a full disk never leaves a cut
        // picture; a device or a pipe (/dev/stdout, /dev/full) takes the bytes straight.
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            ok = WriteWhole(file, png, error);
        } else {
            ok = WriteThroughTemporary(file, png, error);
        }
    }
    if (!ok)
        std::fprintf(stderr, "tessel: could not write '%s': %s\n", file.c_str(), error.c_str());
    if (shot != target) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace

int RunSdl(const SdlOptions& options, const std::function<void(const std::string&)>& boot) {
    const bool offscreen = options.offscreen;
    if (offscreen && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // Offscreen runs draw into a surface with the software renderer: no display, no video
    // driver, the same pixels everywhere.
    SdlLibraries libraries(offscreen ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!libraries.ok) {
        if (!offscreen)
            std::fputs("tessel: no display; run with --headless or --screenshot FILE\n", stderr);
        return 1;
    }

    // Without a display SDL falls back to a video driver that shows nothing; a window nobody can
    // see would run for ever, so say so instead (unless the driver was asked for by name).
    if (!offscreen && !std::getenv("SDL_VIDEODRIVER")) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            std::fputs("tessel: no display found; run with --headless or --screenshot FILE\n",
                       stderr);
            return 1;
        }
    }

    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    if (offscreen) {
        const int w = options.width > 0 ? options.width : static_cast<int>(Letterbox::CANVAS_WIDTH);
        const int h =
            options.height > 0 ? options.height : static_cast<int>(Letterbox::CANVAS_HEIGHT);
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (target) sdlRenderer = SDL_CreateSoftwareRenderer(target);
    } else {
        int w = options.width, h = options.height;
        if (w <= 0 || h <= 0) WindowSize(w, h);
        window = SDL_CreateWindow("Tessel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            SDL_SetWindowMinimumSize(window, 180, 320);
            SetWindowIcon(window);
            sdlRenderer = SDL_CreateRenderer(window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!sdlRenderer) {
        std::fprintf(stderr, "tessel: could not open a %s: %s\n",
                     offscreen ? "drawing surface" : "window", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        if (target) SDL_FreeSurface(target);
        return 1;
    }

    int status = 0;
    {
        SdlFonts fonts;
        SdlTextMetrics metrics(fonts);
        SdlRenderer renderer(sdlRenderer, fonts);
        renderer.SetPresenting(!offscreen);  // offscreen, only the last frame is drawn
        std::unique_ptr<SdlInput> input =
            window ? std::make_unique<SdlInput>(window, renderer) : nullptr;
        SdlAudio audio;
        DesktopFileSystem files;
        DesktopPlatform platform(files, options.dataDir);

        engine::FrontEnd frontEnd;
        frontEnd.renderer = &renderer;
        frontEnd.input = input.get();
        frontEnd.text = &metrics;
        frontEnd.audio = &audio;
        // Offscreen runs step a simulated wall clock with their frames, as headless runs do, so
        // the start-up's waits pass frame by frame and a picture after N frames is always alike.
        SimulatedClock simulatedClock;
        frontEnd.clock = offscreen ? static_cast<engine::IWallClock*>(&simulatedClock)
                                   : &engine::Clock::System();
        frontEnd.files = &files;
        frontEnd.platform = &platform;
        frontEnd.resourceRoot = options.resourceRoot;
        auto engine = std::make_unique<engine::Engine>(frontEnd);
        renderer.UpdateLetterbox();  // the canvas's shape is known before anything lays out
        PictureSheet::Register();
        boot(options.startScene);

        long frames = options.frames;
        if (offscreen && frames < 0 && !options.runUntilQuit) frames = OFFSCREEN_DEFAULT_FRAMES;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        const auto now = [frequency] {
            return static_cast<double>(SDL_GetPerformanceCounter()) /
                   static_cast<double>(frequency);
        };
        FrameStep step(*engine, offscreen, OFFSCREEN_FRAME_TIME, [&](float delta) {
            if (window && s_raiseRequested.exchange(false)) {
                SDL_RestoreWindow(window);
                SDL_RaiseWindow(window);
            }
            if (offscreen) simulatedClock.Advance(delta);
        });
        for (long frame = 0; frames < 0 || frame < frames; ++frame) {
            // Sleep out the rest of the frame when the game caps the rate: one sleep, not a
            // spin over the last millisecond, so an idle window costs next to nothing.
            if (const double wait = step.SecondsUntilDue(now()); wait > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            if (!step.Run(now())) break;
        }
        if (!options.screenshot.empty()) {
            renderer.Render(engine->GetDrawList());
            if (!SaveScreenshot(sdlRenderer, target, options.screenshot)) status = 1;
        }
        engine.reset();  // quit hooks may still play or draw
    }
    SDL_DestroyRenderer(sdlRenderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    return status;
}

}  // namespace platform
