#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"

// What every fuzz target shares: the input as text, and a quiet log (a broken file is logged on
// every run, which would drown the fuzzer's own report).
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
