// The configuration reader.

#include "FuzzSupport.h"
#include "data/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    tessel::Config& config = *tessel::Config::instance;
    (void)config.ParseConfig(fuzz::Text(data, size));
    // The configuration is one shared instance, so it is reset before the next input arrives.
    config.Reset();
    return 0;
}
