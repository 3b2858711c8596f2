/*
 * Parses the arguments and either prints the version or the usage text, or passes control to
 * app::Launch for the exit status. A refused line exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Launcher.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto cl = app::CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "tessel: %s\n%s", error.c_str(), app::CommandLine::Usage());
        return 2;
    }
    // Tested before help, so the version wins when both are given.
    if (cl->version) {
        std::printf("tessel %s\n", TESSEL_BUILD_VERSION);
        return 0;
    }
    if (cl->help) {
        std::fputs(app::CommandLine::Usage(), stdout);
        return 0;
    }
    return app::Launch(*cl);
}
