#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The code point starting at byte `i`, advancing `i` past it. Malformed bytes read as U+FFFD and
// advance by one, so a broken text still shows something and never loops.
char32_t Next(std::string_view text, size_t& i);
void Append(std::string& out, char32_t codepoint);
size_t Count(std::string_view text);
// Byte offset of the code point with this index (the end when past it).
size_t OffsetOf(std::string_view text, size_t codepointIndex);

}  // namespace engine::utf8
