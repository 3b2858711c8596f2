#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

// Which of the game's streams a run hands back; the others are dropped.
enum class Capture { NONE, OUT, ERR };

// Runs the built game with the arguments, always as on a machine without a display, and gives
// its exit status (-1 when it did not end normally), with the captured stream appended to `text`.
// `shell` runs first in the same shell (say, a limit for the game's process).
inline int RunGame(const std::string& args, Capture capture = Capture::NONE,
                   std::string* text = nullptr, const std::string& shell = "") {
    const char* redirect = capture == Capture::OUT   ? " 2>/dev/null"
                           : capture == Capture::ERR ? " 2>&1 >/dev/null"
                                                     : " >/dev/null 2>&1";
    const std::string cmd = (shell.empty() ? "" : shell + "; exec ") +
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                            std::string(TESSEL_BINARY_DIR) + "/tessel " + args + redirect;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) {
        if (text) *text += buffer;
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A shell prefix for RunGame under which no file the game writes may grow beyond `bytes` (a
// disk that is full): writes past it fail, and do not kill the game.
inline std::string FullDisk(int bytes) {
    return "trap '' XFSZ; ulimit -f " + std::to_string((bytes + 511) / 512);
}

}  // namespace testsupport
