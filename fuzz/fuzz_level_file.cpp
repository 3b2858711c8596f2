// A level file's text through the reader, and whatever it reads through the soundness check.

#include <string>

#include "FuzzSupport.h"
#include "level/LevelCheck.h"
#include "level/LevelProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    const auto level = tessel::LevelProperties::TryParse(fuzz::Text(data, size), &error);
    if (!level) return 0;
    (void)tessel::LevelCheck::Faults(*level);
    // What was read writes out as a file that reads back the same.
    const auto again = tessel::LevelProperties::TryParse(level->ToText(), &error);
    if (!again || !(*again == *level)) __builtin_trap();
    return 0;
}
