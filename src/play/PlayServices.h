#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/Mode.h"
#include "level/Move.h"
#include "services/AnalyticsLoggerBase.h"

namespace tessel {

class LevelProperties;

// The one door from puzzle play to the rest of the game: sounds, analytics, popups and
// advertising, the player's hints and the level manager's progress. Each call goes to the
// manager's `instance` when that manager exists and gives the neutral answer otherwise (no
// sound, nothing reported, nothing showing, no hints, no current level), so the level runs the
// same inside the game, in the designers' play screen and in tests.
class PlayServices {
public:
    PlayServices() = delete;

    // Stand-ins a test or a tool sets for a subsystem it does not run; an empty function falls
    // through to the real manager.
    struct Hooks {
        std::function<void(const std::string& id, float volume, float pitch)> playSound;
        std::function<void(const std::string& event, const AnalyticsParameters& params)> report;
        std::function<bool()> isPopupShowing;
        std::function<bool()> isFullScreenAdShowing;
        std::function<int()> hintsLeft;
        std::function<void()> takeHint;
        std::function<void()> saveProfile;
        std::function<bool()> hasCurrentLevel;
        std::function<bool()> isCurrentLevelComplete;
        std::function<void()> unlockNextLevel;
        std::function<std::string()> currentWorldId;
        std::function<Mode()> currentMode;
        std::function<std::optional<std::vector<Move>>(const LevelProperties& level)> keptMoves;
        std::function<void(const LevelProperties& level, const std::vector<Move>& moves)> keepMoves;
    };
    static void SetHooks(Hooks hooks);
    static void ClearHooks();

    static void PlaySound(const std::string& id, float volume = 1.0f, float pitch = 1.0f);
    static void Report(const std::string& event, const AnalyticsParameters& params);

    static bool IsPopupShowing();
    static bool IsFullScreenAdShowing();

    // The player's hints in the profile.
    static int HintsLeft();
    // Takes one hint from the player and saves the profile.
    static void TakeHint();
    static void SaveProfile();

    static bool HasCurrentLevel();
    static bool IsCurrentLevelComplete();
    static void UnlockNextLevel();
    static std::string CurrentWorldId();
    // The mode of the level in play: the level manager's, BASIC without one.
    static Mode CurrentMode();

    // The pieces the player had laid on `level` when they left it, kept in the profile; none
    // when it is not the level manager's current level or nothing is kept for it. What was
    // kept for another level is forgotten, and so is an arrangement kept under the level's
    // place whose identifier has changed (a new level file), with a note in the log.
    static std::optional<std::vector<Move>> KeptMoves(const LevelProperties& level);
    // Keeps what lies on the board of `level` (the current level) and saves the profile; no
    // moves forgets it.
    static void KeepMoves(const LevelProperties& level, const std::vector<Move>& moves);

private:
    static Hooks& Current();
};

}  // namespace tessel
