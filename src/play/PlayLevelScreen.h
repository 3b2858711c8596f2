#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "level/LevelProperties.h"
#include "level/Mode.h"

namespace engine {
class IFileSystem;
}

namespace tessel {

class AutoSolver;
class Level;
class Tutorial;

// The designers' and testers' play screen: one level from a file in the level controller, with
// a reset and a hint button; it runs the level's tutorial, and once the level is solved and its
// victory sequence played, starts it again. With the bot on, the bot plays instead and the run
// ends when it is done.
class PlayLevelScreen : public engine::Component {
public:
    struct Options {
        LevelProperties level;
        Mode mode = Mode::BASIC;
        bool autosolve = false;
        bool quitWhenSolved = true;  // the bot ends the run
    };
    static constexpr const char* SCENE = "PlayLevel";

    // The level in a level file on disk, if it can be read and played; otherwise nothing, with
    // the reason in `error`.
    static std::optional<LevelProperties> ReadLevelFile(engine::IFileSystem& files,
                                                        const std::string& path,
                                                        std::string& error);

    // What the next play screen shows; set before its scene loads.
    static void Configure(Options options);
    static const std::optional<Options>& Configured();

    Level* level() const { return m_level; }
    AutoSolver* solver() const { return m_solver; }
    Tutorial* tutorial() const { return m_tutorial; }
    int timesStarted() const { return m_timesStarted; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartLevel();
    void LoadTutorial();
    void UnloadTutorial();

    Level* m_level = nullptr;
    AutoSolver* m_solver = nullptr;
    Tutorial* m_tutorial = nullptr;
    Options m_options;
    int m_timesStarted = 0;
    bool m_restartPending = false;
};

}  // namespace tessel
