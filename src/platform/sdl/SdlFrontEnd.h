#pragma once

#include <functional>
#include <string>

namespace platform {

struct SdlOptions {
    std::string resourceRoot;
    std::string dataDir;
    std::string startScene = "Start";
    std::string screenshot;     // PNG written after the last frame
    int width = 0, height = 0;  // the drawing's (offscreen) or window's size; 0: the default
    long frames = -1;           // stop after this many frames; -1 runs until the window closes
    bool offscreen = false;     // render without a display
    bool runUntilQuit = false;  // offscreen without `frames`: run until the game quits
};

// Runs the game in a window (or offscreen) until it quits; `boot` loads the first scene once the
// engine exists. Returns the process status.
// Brings the game's window back to the front (from any thread) at the next frame.
void RequestWindowRaise();

int RunSdl(const SdlOptions& options, const std::function<void(const std::string&)>& boot);

}  // namespace platform
