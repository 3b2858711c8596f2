#include <benchmark/benchmark.h>

#include "level/LevelProperties.h"
#include "level/PuzzleModel.h"

namespace {

// One CanPlace and Place of a six-tile piece on an empty 9 x 9 board; the Remove that readies
// the next round is timed with it.
void BM_ModelPlace(benchmark::State& state) {
    const tessel::LevelProperties level(
        "bench", tessel::BoardProperties(9, 9, 0),
        {tessel::PieceProperties(3, {4, 3}, 0, false,
                                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})});
    tessel::PuzzleModel model(level, true);
    const tessel::Move move{0, {3, 4}, 2};
    bool placed = true;
    for (auto _ : state) {
        placed = placed && model.CanPlace(move) && model.Place(move);
        benchmark::DoNotOptimize(model.FreeCellCount());
        model.Remove(0);
    }
    if (!placed) state.SkipWithError("the piece should fit");
}
BENCHMARK(BM_ModelPlace);

}  // namespace
