#include "platform/sdl/SdlFrontEnd.h"

#include <cstdio>

namespace platform {

int RunSdl(const SdlOptions&, const std::function<void(const std::string&)>&) {
    std::fputs("tessel: the window front end is not built yet; run with --headless\n", stderr);
    return 1;
}

}  // namespace platform
