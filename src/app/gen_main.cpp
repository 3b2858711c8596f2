#include <iostream>
#include <string>
#include <vector>

#include "app/GenCommand.h"
#include "platform/desktop/DesktopFileSystem.h"

// The level generator on the command line; see GenCommand for what it does.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    platform::DesktopFileSystem files;
    return tessel::GenCommand::Run(args, std::cout, std::cerr, files, TESSEL_BUILD_VERSION);
}
