// Format strings against one argument of every kind.

#include <array>
#include <cstdint>
#include <limits>

#include "FuzzSupport.h"
#include "util/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Built once and shared by all runs. Ten arguments mean that {0} to {9} each find a value,
    // extremes, NaN and infinity among them.
    static const std::array<tessel::FormatArg, 10> args{
        tessel::FormatArg(int32_t{-42}),
        tessel::FormatArg(std::numeric_limits<int64_t>::min()),
        tessel::FormatArg(std::numeric_limits<uint32_t>::max()),
        tessel::FormatArg(uint64_t{1234567890123}),
        tessel::FormatArg(1.5f),
        tessel::FormatArg(-1e300),
        tessel::FormatArg(std::numeric_limits<double>::quiet_NaN()),
        tessel::FormatArg("text"),
        tessel::FormatArg(true),
        tessel::FormatArg(std::numeric_limits<double>::infinity()),
    };
    // A format error is a proper answer to a malformed string. Any other exception escapes and
    // ends the run as a crash.
    try {
        (void)tessel::FormatList(fuzz::Text(data, size), args);
    } catch (const tessel::FormatError&) {
    }
    return 0;
}
