/*
 * Searches for a level by drawing boards and pieces again and again from one seeded random
 * sequence until a pair meets the parameters or the budget runs out. The shared random state is
 * saved before seeding and put back after the loop, whether or not a level was found.
 */
#include "generator/LevelGenerator.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/Random.h"

namespace tessel {

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

LevelGenerator::LevelGenerator() : m_timeSource(SteadySeconds) {}

std::optional<LevelProperties> LevelGenerator::Generate(const LevelGeneratorParams& params,
                                                        LevelGeneratorStats& stats,
                                                        Budget budget) const {
    const double start = m_timeSource();
    const engine::RandomGenerator::State saved = engine::Random::GetState();
    // Seeded once, outside the loop: seeding per attempt would repeat the same draws and fail the
    // same way each time.
    engine::Random::InitState(static_cast<uint32_t>(params.GetSeed()));
    const std::string id = params.Serialize();

    std::optional<LevelProperties> result;
    int attempt = 0;
    while (true) {
        ++attempt;
        std::optional<BoardProperties> board = m_boardGenerator.Generate(params, stats);
        // Called even when the board failed, with a null pointer in its place; an attempt counts
        // only if both parts exist.
        std::optional<std::vector<PieceProperties>> pieces =
            m_piecesGenerator.Generate(board ? &*board : nullptr, params, stats);
        if (board && pieces) {
            LevelProperties level(id, std::move(*board), std::move(*pieces));
            if (ConstraintsMet(level, params)) {
                result = std::move(level);
                break;
            }
        }
        if (attempt >= MAX_ITERATIONS) break;
        // The first test short-circuits, so with the attempts budget the clock never influences
        // the result.
        if (budget == Budget::ATTEMPTS_OR_TIME && m_timeSource() - start >= MAX_GENERATION_TIME)
            break;
    }

    engine::Random::SetState(saved);
    stats.duration = static_cast<float>((m_timeSource() - start) * 1000.0);
    stats.iterations = attempt;
    return result;
}

bool LevelGenerator::ConstraintsMet(const LevelProperties* level,
                                    const LevelGeneratorParams* params) {
    if (!level || !params) return false;
    // Starting from the opposite extremes makes the first piece set both. For sizes 2-6 and counts
    // 4-5, real pieces of 3, 4, 4 and 5 tiles with a decoy of 6 give 3, 6 and a count of 4, which
    // passes.
    int32_t least = std::numeric_limits<int32_t>::max();
    int32_t greatest = std::numeric_limits<int32_t>::min();
    int32_t count = 0;
    for (const PieceProperties& piece : level->GetPieces()) {
        least = std::min(least, piece.GetTileCount());
        greatest = std::max(greatest, piece.GetTileCount());
        if (!piece.IsFake()) ++count;
    }
    return least >= params->GetPieceSizeMin() && greatest <= params->GetPieceSizeMax() &&
           count >= params->GetPieceCountMin() && count <= params->GetPieceCountMax();
}

}  // namespace tessel
