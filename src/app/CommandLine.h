#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool gallery = false;
    bool plainProfile = false;    // debugging: the profile is profile.json, not enciphered
    std::optional<long> frames;   // stop after this many frames
    std::string dataDir;          // empty: the default data folder
    std::string resourceDir;      // empty: "resources" beside the executable
    std::string screenshot;       // PNG written after the last frame
    int width = 0, height = 0;    // --size: the picture's or window's pixels; 0 for the default
    std::string scene;            // first scene instead of the game's own ("Scenes/<name>")
    std::string playLevel;        // a level file on disk to play in the designers' play screen
    std::string language;         // the interface language for this run only ("de")
    std::string screen;           // a screen to open after start-up instead of the splash
    std::string mode;             // with playLevel, screen or autoplay: basic, rotation, ...
    bool autosolve = false;       // with playLevel: the bot solves the level and reports
    std::optional<int> autoplay;  // the QA bot plays the game until this many levels are done

    // Nothing, with `error` set, for an unknown or malformed option.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};

}  // namespace app
