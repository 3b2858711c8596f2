/*
 * Times play on a real level built from its prefab: the search for the cells under a piece, and a
 * whole frame during a drag. The first benchmark puts the piece over the board by hand and calls
 * the search directly, while the second sends pointer events and lets the frame do the work. Both
 * install play hooks before the level is loaded and clear them at the end, since the hooks are set
 * through static calls and would otherwise outlast the benchmark.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "game/Game.h"
#include "generator/LevelGenerator.h"
#include "platform/headless/Headless.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "play/PlayServices.h"
#include "play/Tile.h"

namespace {

using engine::Vector2;

// A 9 x 9 level of eight pieces: generated when the generator finds one, otherwise eight
// stripes of the board.
tessel::LevelProperties NineByNineLevel() {
    tessel::LevelGeneratorParams params = tessel::LevelGeneratorParams::Defaults(7);
    params.SetWidth(9);
    params.SetHeight(9);
    params.SetPieceCountMin(8);
    params.SetPieceCountMax(8);
    params.SetPieceSizeMin(6);
    params.SetPieceSizeMax(12);
    params.SetFakePiece(0.0f);
    params.SetLockedCells(0.0f);
    tessel::LevelGeneratorStats stats;
    // A failed generation does not stop the benchmark; the stripes below need no luck and always
    // give eight pieces.
    if (auto level = tessel::LevelGenerator().Generate(params, stats)) return *level;
    tessel::BoardProperties board(9, 9, 0);
    std::vector<tessel::PieceProperties> pieces;
    // Eight stripes have to fill nine columns, so stripe 0 takes columns 0 and 1 and stripe n
    // takes column n + 1, ending with stripe 7 in column 8.
    for (int n = 0; n < 8; ++n) {
        std::vector<engine::Vector2Int> offsets;
        const int first = n == 0 ? 0 : n + 1;  // the first stripe is two columns wide
        const int last = n + 1;
        for (int c = first; c <= last; ++c) {
            for (int r = 0; r < 9; ++r) {
                board.SetCell(c, r, n);
                // The board is marked in its own columns, but a piece's offsets count from its
                // first column: stripe 3 fills column 4 with offsets 0,0 to 0,8.
                offsets.push_back({c - first, r});
            }
        }
        pieces.emplace_back(n, engine::Vector2Int{2 * n, 0}, 0, false, offsets);
    }
    return tessel::LevelProperties("stripes", board, pieces);
}

// A level ready to play, with the headless platform it runs on. The platform is the first member
// because the constructor creates nodes and loads prefabs, which need it running.
struct PlayBench {
    platform::Headless headless{{TESSEL_BENCH_RESOURCES, "/tmp/tessel-bench"}};
    tessel::Level* level = nullptr;
    tessel::LevelProperties props = NineByNineLevel();

    PlayBench() {
        tessel::PlayServices::Hooks hooks;
        // Saving is replaced by a function that does nothing, so no profile is written while
        // frames are timed.
        hooks.saveProfile = [] {};
        tessel::PlayServices::SetHooks(std::move(hooks));
        tessel::RegisterGameComponents();
        engine::Node* root = engine::Node::Create("Root");
        root->Stretch();
        level = engine::Templates::Instantiate("Prefabs/Game/Level", root)
                    ->GetComponent<tessel::Level>();
        level->Init();
        level->Load(props);
        headless.Step(2);
    }
    ~PlayBench() { tessel::PlayServices::ClearHooks(); }

    // The biggest piece, picked up and held over the middle of the board.
    tessel::Piece* PickUp() {
        // Starts from the first piece, so the level must have one. Among pieces of equal size the
        // earliest is kept.
        tessel::Piece* piece = level->pieces().front();
        for (tessel::Piece* p : level->pieces()) {
            if (p->tiles().size() > piece->tiles().size()) piece = p;
        }
        const Vector2 start = piece->tiles().front()->GetNode()->GetPosition();
        headless.PointerDown(start);
        // The press and the move each get a frame of their own, so that the press is handled
        // before the pointer leaves its starting point.
        headless.Step();
        headless.PointerMove(start + Vector2{0, 40});
        headless.Step();
        return piece;
    }
};

// The covered-cell search of one drag event: a six-tile piece over a 9 x 9 board.
void BM_CoveredCells(benchmark::State& state) {
    platform::Headless headless({TESSEL_BENCH_RESOURCES, "/tmp/tessel-bench"});
    tessel::PlayServices::Hooks hooks;
    hooks.saveProfile = [] {};
    tessel::PlayServices::SetHooks(std::move(hooks));
    tessel::RegisterGameComponents();
    engine::Node* root = engine::Node::Create("Root");
    auto* board =
        engine::Templates::Instantiate("Prefabs/Game/Level", root)->GetComponent<tessel::Level>();
    board->Init();
    tessel::BoardProperties props(9, 9, 0);
    tessel::LevelProperties level(
        "bench", props,
        {tessel::PieceProperties(3, {4, 3}, 0, false,
                                 {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})});
    board->Load(level);
    headless.Step();
    tessel::Piece* piece = board->pieces().front();
    // Puts the piece where a drag would put it, without any pointer input, so that the loop
    // measures the search and nothing else.
    piece->GetNode()->SetParent(board->draggingContainer(), false);
    // The small shift keeps the tiles from lying exactly on the cells, as in a real drag. It must
    // stay small enough for the piece to cover its six cells.
    piece->SetPosition(board->board()->GetCellPosition(3, 4) + Vector2{10, -7});
    // One list serves every call, so its memory can be used again and the last result is there to
    // check after the loop.
    std::vector<engine::Vector2Int> cells;
    for (auto _ : state) {
        board->board()->GetCoveredCells(piece, cells);
        benchmark::DoNotOptimize(cells.data());
    }
    if (cells.size() != 6) state.SkipWithError("the piece should cover six cells");
    tessel::PlayServices::ClearHooks();
}
BENCHMARK(BM_CoveredCells);

// One headless frame of a 9 x 9 level of eight pieces while one of them is dragged.
void BM_LevelFrame(benchmark::State& state) {
    PlayBench bench;
    tessel::Piece* piece = bench.PickUp();
    // PickUp returns the piece whether or not the drag began, so its state is checked before
    // anything is timed.
    if (piece->state() != tessel::Piece::State::DRAGGING) {
        state.SkipWithError("no piece is dragged");
        return;
    }
    const Vector2 a{400, 1200}, b{520, 1150};
    bool flip = false;
    for (auto _ : state) {
        // Alternates between two points, b first, so that every frame has a new pointer position
        // to deal with.
        bench.headless.PointerMove(flip ? a : b);
        flip = !flip;
        bench.headless.Step();
    }
    state.counters["pieces"] = static_cast<double>(bench.level->pieces().size());
}
BENCHMARK(BM_LevelFrame);

}  // namespace
