#pragma once

#include <functional>
#include <optional>

#include "generator/BoardGenerator.h"
#include "generator/LevelGeneratorParams.h"
#include "generator/LevelGeneratorStats.h"
#include "generator/PiecesGenerator.h"
#include "level/LevelProperties.h"

namespace tessel {

// Makes a whole level from generator parameters: seeds the shared random generator with the
// parameters' seed, runs the board and pieces generators, and checks the result against the
// parameters, retrying (the random sequence simply continues) up to MAX_ITERATIONS attempts.
// The game's random state is restored afterwards, so generating a level never disturbs the
// game's other draws.
//
// An identifier must make the same level on every machine, however fast, so by default only
// the attempts bound a call. An interactive search (the workbench looking for a level with a
// fresh seed) may also stop after MAX_GENERATION_TIME seconds: there a slow machine just shows
// "no level" sooner, and the seed it was trying is thrown away anyway.
class LevelGenerator {
public:
    static constexpr int MAX_ITERATIONS = 100;
    static constexpr double MAX_GENERATION_TIME = 3.0;  // seconds; tested between attempts

    enum class Budget {
        ATTEMPTS,          // up to MAX_ITERATIONS attempts, whatever the time
        ATTEMPTS_OR_TIME,  // also no new attempt after MAX_GENERATION_TIME seconds
    };

    // Seconds on a monotonic clock; tests hand in their own.
    using TimeSource = std::function<double()>;

    LevelGenerator();

    // The level, with the parameters' identifier as its id, or nothing when no attempt passed.
    // Fills `stats` (duration in milliseconds, attempts made, and the stages' figures).
    std::optional<LevelProperties> Generate(const LevelGeneratorParams& params,
                                            LevelGeneratorStats& stats,
                                            Budget budget = Budget::ATTEMPTS) const;

    // The piece-count and piece-size ranges hold (decoys count for the sizes, not the count).
    static bool ConstraintsMet(const LevelProperties* level, const LevelGeneratorParams* params);
    static bool ConstraintsMet(const LevelProperties& level, const LevelGeneratorParams& params) {
        return ConstraintsMet(&level, &params);
    }

    void SetTimeSource(TimeSource source) { m_timeSource = std::move(source); }
    PiecesGenerator& GetPiecesGenerator() { return m_piecesGenerator; }

private:
    BoardGenerator m_boardGenerator;
    PiecesGenerator m_piecesGenerator;
    TimeSource m_timeSource;
};

}  // namespace tessel
