#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "level/LevelProperties.h"
#include "level/Mode.h"

namespace engine {
class IFileSystem;
class Node;
}  // namespace engine

namespace tessel {

class Level;
class Tutorial;

// The designers' and testers' play screen: one level from a file in the level controller, with
// a reset and a hint button; it runs the level's tutorial, and once the level is solved and its
// victory sequence played, starts it again. With the bot on, the bot plays instead and the run
// ends when it is done.
class PlayLevelScreen : public engine::Component {
public:
    // Puts a bot on the screen's node to play its level; what it returns answers whether the
    // bot is still playing. The bots live above play code, so the screen only knows this.
    using Bot = std::function<std::function<bool()>(engine::Node& node, Level& level)>;

    struct Options {
        LevelProperties level;
        Mode mode = Mode::BASIC;
        Bot bot;  // none: the player plays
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
    std::function<bool()> m_botPlaying;
    Tutorial* m_tutorial = nullptr;
    Options m_options;
    int m_timesStarted = 0;
    bool m_restartPending = false;
};

}  // namespace tessel
