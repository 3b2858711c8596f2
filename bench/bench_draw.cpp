#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "engine/SceneLoader.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

// One frame of the gallery drawn by the software renderer at the full canvas size, with pictures
// and text already in their caches (as in every frame after the first).
void BM_DrawGallery(benchmark::State& state) {
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    {
        platform::Headless headless({TESSEL_BENCH_RESOURCES, "/tmp/tessel-bench"});
        engine::SceneLoader::Load("Gallery");
        headless.Step(5);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        {
            platform::SdlFonts fonts;
            platform::SdlRenderer renderer(sdl, fonts);
            renderer.Render(headless.DrawList());
            for (auto _ : state) {
                renderer.Render(headless.DrawList());
                benchmark::DoNotOptimize(surface->pixels);
            }
            state.counters["commands"] = static_cast<double>(headless.DrawList().Size());
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    IMG_Quit();
    TTF_Quit();
}
BENCHMARK(BM_DrawGallery)->Unit(benchmark::kMillisecond);

}  // namespace
