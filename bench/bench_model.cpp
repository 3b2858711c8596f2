/*
 * Times the puzzle rules alone, with no scene or frames: placing and removing a piece, and rating
 * a generated level. Each benchmark builds its model before the loop and reports an error if the
 * set-up did not give the case it is meant to measure.
 */
#include <benchmark/benchmark.h>

#include "generator/LevelGenerator.h"
#include "level/DifficultyRating.h"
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
        // Once a round fails, placed stays false and the && stops further attempts, so a single
        // test after the loop is enough to report it.
        placed = placed && model.CanPlace(move) && model.Place(move);
        benchmark::DoNotOptimize(model.FreeCellCount());
        // Empties the board again; without this the next CanPlace would find the cells taken.
        model.Remove(0);
    }
    if (!placed) state.SkipWithError("the piece should fit");
}
BENCHMARK(BM_ModelPlace);

// Rating a 9 x 7 level of five pieces with every turn allowed: counting all its solutions.
void BM_RateLevel(benchmark::State& state) {
    tessel::LevelGeneratorParams params = tessel::LevelGeneratorParams::Defaults(0);
    params.SetWidth(9);
    params.SetHeight(7);
    params.SetPieceCountMin(5);
    params.SetPieceCountMax(5);
    params.SetFakePiece(0.0f);
    std::optional<tessel::LevelProperties> level;
    // The generator may return nothing or a board of another size. Such results are dropped and
    // the next seed is tried, from 1 to 49, and the first level of exactly 9 x 7 ends the search.
    for (int32_t seed = 1; seed < 50 && !level; ++seed) {
        params.SetSeed(seed);
        tessel::LevelGeneratorStats stats;
        level = tessel::LevelGenerator().Generate(params, stats);
        if (level && (level->GetBoard().GetWidth() != 9 || level->GetBoard().GetHeight() != 7))
            level.reset();
    }
    if (!level) {
        state.SkipWithError("no 9 x 7 level of five pieces was generated");
        return;
    }
    const tessel::PuzzleModel model(*level, true);
    // Kept outside the loop so that the counters below can report the last rating.
    tessel::DifficultyRating rating;
    for (auto _ : state) {
        rating = tessel::DifficultyRating::Rate(model);
        benchmark::DoNotOptimize(rating.nodes);
    }
    state.counters["solutions"] = static_cast<double>(rating.solutions);
    state.counters["nodes"] = static_cast<double>(rating.nodes);
    state.counters["pieces"] = static_cast<double>(model.PieceCount());
}
BENCHMARK(BM_RateLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
