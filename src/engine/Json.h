#pragma once

// The whole JSON library, for .cpp files that build or read documents. Headers include
// "engine/JsonFwd.h" instead, so a header change does not make every file parse the library.
#include <nlohmann/json.hpp>

#include "engine/JsonFwd.h"
