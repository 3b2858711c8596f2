#include <benchmark/benchmark.h>

#include "generator/LevelGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "level/Mode.h"

namespace {

using tessel::LevelGenerator;
using tessel::LevelGeneratorParams;
using tessel::LevelGeneratorStats;

// Seeds vary per iteration so the figure is an average over levels, not one lucky seed.
void RunGeneration(benchmark::State& state, LevelGeneratorParams params) {
    LevelGenerator generator;
    LevelGeneratorStats stats;
    int32_t seed = 1;
    int64_t failures = 0;
    for (auto _ : state) {
        params.SetSeed(seed++);
        auto level = generator.Generate(params, stats);
        failures += level ? 0 : 1;
        benchmark::DoNotOptimize(level);
    }
    state.counters["failed"] =
        benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgIterations);
}

// A whole level from the designer's starting parameters.
void BM_GenerateDefaultLevel(benchmark::State& state) {
    RunGeneration(state, LevelGeneratorParams::Defaults(1));
}
BENCHMARK(BM_GenerateDefaultLevel)->Unit(benchmark::kMicrosecond);

// The largest grid an identifier can ask for, with 12 to 15 pieces.
void BM_GenerateLargeLevel(benchmark::State& state) {
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(1);
    params.SetWidth(15);
    params.SetHeight(15);
    params.SetPieceCountMin(12);
    params.SetPieceCountMax(15);
    RunGeneration(state, params);
}
BENCHMARK(BM_GenerateLargeLevel)->Unit(benchmark::kMicrosecond);

// Rotation levels: turned pieces and the in-place turning test on the palette.
void BM_GenerateRotationLevel(benchmark::State& state) {
    LevelGeneratorParams params = LevelGeneratorParams::Defaults(1);
    params.SetMode(tessel::Mode::ROTATION);
    RunGeneration(state, params);
}
BENCHMARK(BM_GenerateRotationLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
