#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app {

// The folder holding the resources: the option's, or "resources" beside the executable.
std::string ResolveResourceDir(const CommandLine& cl);
// Runs the game with the front end the command line chose; returns the process status.
int Launch(const CommandLine& cl);

}  // namespace app
