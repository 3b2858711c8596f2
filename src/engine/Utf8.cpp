/*
 * Converts between UTF-8 bytes and code points. Next decodes one code point and moves the index;
 * Count and OffsetOf step with it, so all three agree on how malformed bytes are counted. Append
 * goes the other way.
 */
#include "engine/Utf8.h"

namespace engine::utf8 {

// Reads the first byte unchecked, so i must be below text.size().
char32_t Next(std::string_view text, size_t& i) {
    constexpr char32_t BAD = 0xFFFD;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return BAD;
    }
    // i + extra is the last byte needed: a three-byte lead at 0 in a two-byte text gives 2 >= 2
    // and is refused.
    if (i + extra >= text.size()) {  // cut short
        ++i;
        return BAD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return BAD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t MIN[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms too: C0 80 decodes to 0, below the two-byte minimum of 0x80.
    if (cp < MIN[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return BAD;
    }
    i += extra + 1;
    return cp;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;  // no such character
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Count(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n)
        Next(text, i);
    return n;
}

size_t OffsetOf(std::string_view text, size_t codepointIndex) {
    size_t i = 0;
    for (size_t n = 0; n < codepointIndex && i < text.size(); ++n)
        Next(text, i);
    return i;
}

}  // namespace engine::utf8
