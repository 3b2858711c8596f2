#include <benchmark/benchmark.h>

#include "engine/SceneLoader.h"
#include "platform/headless/Headless.h"

namespace {

// One frame of the toolkit gallery: every control, layouts, text layout, particles, sound.
void BM_GalleryFrame(benchmark::State& state) {
    platform::Headless headless({TESSEL_BENCH_RESOURCES, "/tmp/tessel-bench"});
    engine::SceneLoader::Load("Gallery");
    headless.Step(5);
    for (auto _ : state)
        headless.Step();
}
BENCHMARK(BM_GalleryFrame);

}  // namespace
