#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "level/Mode.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace tessel {

class AutoSolver;
class Level;
class Popup;

// The QA bot that plays the whole game as a person would, by pointer input alone: it looks for
// what it can press on screen (consent, menus, popups, gift boxes, advertisements), checks by
// hit-testing that the press would land on it, and plays each level from its stored solution.
// One JSON line per finished level, a summary line at the end; it quits once it has finished
// its levels, or with status 1 when nothing has moved on for STUCK_SECONDS or no open level is
// left. Its target counts the levels of the modes it plays through: the daily-bonus levels it
// takes on the way are reported but do not count, so 60 levels are two whole worlds. Once every
// world it plays is completed (the whole game: classic, then premium from the end of the classic
// list, then rotation) it ends with status 0 and a summary that says the game is complete.
class AutoPlayer : public engine::Component {
public:
    static constexpr float STUCK_SECONDS = 60.0f;
    static constexpr float TAP_INTERVAL = 0.25f;  // seconds between two presses of the bot
    static constexpr float WHEEL_STEPS = 3.0f;    // wheel steps per turn, a turn per interval
    static constexpr float NO_SCREEN_GRACE = 1.0f;

    void SetTarget(int levels) { m_target = levels; }
    // Plays only this mode (and the daily bonus on the way): from a level of another mode it
    // goes back to the main screen and picks this one. Without it, basic and then rotation.
    void SetMode(std::optional<Mode> mode) { m_mode = mode; }
    void SetOutput(std::function<void(const std::string&)> output) { m_output = std::move(output); }
    void SetQuitWhenDone(bool quit) { m_quitWhenDone = quit; }

    int finished() const { return m_finished; }
    bool done() const { return m_done; }
    int exitStatus() const { return m_exitStatus; }
    static int LastExitStatus() { return s_lastExitStatus; }
    static void ResetLastExitStatus() {
        s_lastExitStatus = 1;
        s_reported = false;
    }
    // Whether the last bot printed its summary; a run cut short by a frame limit has not.
    static bool LastRunReported() { return s_reported; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pending {
        Mode mode = Mode::BASIC;
        std::string world;
        int level = 0;
        int stars = 0;
        bool active = false;
        std::vector<std::string> popups;
    };

    // Whether the bot plays levels of this mode through. The premium worlds go with classic:
    // the classic world list leads on to them.
    bool Plays(Mode mode) const;
    // Whether every world of the modes the bot plays is completed.
    bool PlayedThrough() const;
    // Whether a finished level of this mode counts towards the target.
    bool Counts(Mode mode) const;
    // Why there is nothing left to play in the mode: the world that is still closed, or none.
    std::string PlayedOut(Mode mode) const;
    void Step();
    bool HandleAdvertisement();
    bool HandlePopup();
    bool HandleScreen();
    void PlayLevel();
    void DropSolver();
    // Whether a press at the button's centre would reach it.
    bool CanPress(engine::Button* button) const;
    // Presses the button if a press at its centre would reach it; false otherwise.
    bool Press(engine::Button* button);
    bool Press(const std::string& name, engine::Node* root);
    bool PressAny(const std::vector<std::string>& names, engine::Node* root);
    // Turns the mouse wheel over the list that holds `node` when the node lies outside the
    // list's visible part; false when it is in view (or in no list).
    bool ScrollIntoView(engine::Node* node, engine::Node* root);
    void Emit(const std::string& line);
    void FlushPending();
    void Finish(int status, const std::string& reason);
    std::string Snapshot() const;

    int m_target = 1;
    std::optional<Mode> m_mode;
    int m_finished = 0;  // levels that count towards the target
    int m_daily = 0;     // daily-bonus levels
    int m_others = 0;    // levels of another mode the game led the bot into
    int m_gifts = 0;
    int m_stars = 0;
    int m_starsAtStart = -1;  // the player's stars when the level in play started
    bool m_done = false;
    bool m_quitWhenDone = true;
    int m_exitStatus = 1;
    float m_cooldown = 0.0f;
    float m_stuckTimer = 0.0f;
    float m_noScreenTimer = 0.0f;
    float m_elapsed = 0.0f;
    float m_screenTimer = 0.0f;  // time the current screen has been showing
    std::string m_screenName;
    std::string m_lastSnapshot;
    Pending m_pending;
    std::set<Mode> m_exhausted;  // modes whose worlds are all played
    Level* m_level = nullptr;
    AutoSolver* m_solver = nullptr;
    std::function<void(const std::string&)> m_output;
    engine::Event<Level*, bool>::Token m_startedToken = 0;
    engine::Event<Level*, bool>::Token m_completeToken = 0;
    engine::Event<Popup*>::Token m_popupToken = 0;
    static inline int s_lastExitStatus = 1;
    static inline bool s_reported = false;
};

}  // namespace tessel
