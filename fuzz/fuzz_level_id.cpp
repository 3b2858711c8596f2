// Level identifiers through the parser.

#include "FuzzSupport.h"
#include "generator/LevelGeneratorParams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const auto text = fuzz::Text(data, size);
    tessel::LevelGeneratorParams params;
    const bool wellFormed = tessel::LevelGeneratorParams::IsWellFormed(text);
    const bool read = params.Deserialize(text);
    if (read != wellFormed) __builtin_trap();
    if (!read) {
        if (!(params == tessel::LevelGeneratorParams())) __builtin_trap();
        return 0;
    }
    // An identifier written from what was read reads back to itself.
    const std::string id = params.Serialize();
    tessel::LevelGeneratorParams again;
    if (!again.Deserialize(id) || again.Serialize() != id) __builtin_trap();
    return 0;
}
