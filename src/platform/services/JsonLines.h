#pragma once

#include <string>

#include "engine/DateTime.h"

namespace platform {

// The desktop services' event files: one JSON object a line, in the player's data folder.

// ISO 8601 in universal time with milliseconds, the form spreadsheets read.
std::string IsoTime(engine::DateTime utc);

// Appends one whole line in a single write in append mode, so lines of two runs never
// interleave. Only whole lines stay: a line that could not be written in full (a full disk) is
// taken back, and half a line found at the end of the file is cut away before the next one.
// False when the file could not be opened or written (errno tells why).
bool AppendLine(const std::string& path, const std::string& line);

}  // namespace platform
