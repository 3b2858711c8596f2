// tessel-pointer-trace WIDTH HEIGHT DATA_DIR RESOURCES_DIR
//
// Plays the game's first level headless, the QA bot's way, on the canvas a WIDTH x HEIGHT
// screen shows, and prints every pointer sample the bot makes, one a line:
//   FRAME TYPE X Y     (TYPE: move, down, up, leave; X, Y in canvas units, y up)
// The browser test replays these as touches on the page, so it needs no positions of its own.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "engine/Input.h"
#include "engine/Time.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: tessel-pointer-trace WIDTH HEIGHT DATA_DIR RESOURCES_DIR\n");
        return 2;
    }
    std::string error;
    const auto cl = app::CommandLine::Parse(
        {"--headless", "--autoplay", "1", "--size", std::string(argv[1]) + "x" + argv[2],
         "--data-dir", argv[3], "--resources", argv[4]},
        error);
    if (!cl) {
        std::fprintf(stderr, "tessel-pointer-trace: %s\n", error.c_str());
        return 2;
    }
    static const char* TYPES[] = {"move", "down", "up", "leave"};
    engine::Input::SetInjectionObserver([](const engine::PointerSample& s) {
        std::fprintf(stderr, "%lld %s %.2f %.2f\n",
                     static_cast<long long>(engine::Time::FrameCount()),
                     TYPES[static_cast<int>(s.type)], s.position.x, s.position.y);
    });
    return app::Launch(*cl);
}
