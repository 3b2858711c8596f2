#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/Emblem.h"

// Draws the game's emblem as the desktop icons of an install: tessel-icon SIDE FILE.png ...
// (pairs of a side in pixels and the file to write). The build runs it; nobody else needs to.
int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fputs("usage: tessel-icon SIDE FILE.png [SIDE FILE.png ...]\n", stderr);
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        char* end = nullptr;
        const long side = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || side < 16 || side > 1024) {
            std::fprintf(stderr, "tessel-icon: '%s' is not a side of 16 to 1024 pixels\n", argv[i]);
            return 2;
        }
        std::string error;
        if (!platform::WriteEmblemPng(static_cast<int>(side), argv[i + 1], error)) {
            std::fprintf(stderr, "tessel-icon: cannot write %s: %s\n", argv[i + 1], error.c_str());
            return 1;
        }
    }
    return 0;
}
