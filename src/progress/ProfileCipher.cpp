/*
 * Turns profile text into enciphered Base64 and back. Encrypt pads the text to whole 16-byte
 * blocks, enciphers each block and encodes the result; Decrypt takes the same steps in reverse and
 * throws CipherError at the first one whose check fails. DecodeBase64 accepts only what
 * EncodeBase64 would write, so the two must change together. The key is parsed from the build
 * setting on the first call to Game, and later calls share that one cipher.
 */
#include "progress/ProfileCipher.h"

#include "data/JSONNode.h"
#include "progress/Aes128.h"

// The key is a build setting (the CMake cache variable TESSEL_PROFILE_KEY); it reaches this file
// alone, as a compile definition.
#ifndef TESSEL_PROFILE_KEY
#error "TESSEL_PROFILE_KEY must be defined by the build"
#endif

namespace tessel {

namespace {

// -1 marks a character that is no hex digit; test for it before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives 0 for any character outside the alphabet, not just "=", so DecodeBase64 has to check the
// characters first.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return 0;  // the padding
}

// ECB: every 16 bytes on their own. PKCS#7: 1 to 16 bytes of the pad's length close the text.
std::string EncryptEcb(const ProfileCipher::Key& key, std::string_view plain) {
    const Aes128 aes(key);
    // Runs from 1 to 16, never 0: 20 bytes get 12 more, and 32 bytes get a whole extra block. The
    // last byte thus always tells DecryptEcb how much to cut off.
    const size_t pad = 16 - plain.size() % 16;
    std::string padded(plain);
    padded.append(pad, static_cast<char>(pad));
    std::string out(padded.size(), '\0');
    for (size_t at = 0; at < padded.size(); at += 16) {
        Aes128::Block block;
        for (size_t i = 0; i < 16; ++i)
            block[i] = static_cast<uint8_t>(padded[at + i]);
        block = aes.EncryptBlock(block);
        for (size_t i = 0; i < 16; ++i)
            out[at + i] = static_cast<char>(block[i]);
    }
    return out;
}

// Needs non-empty input of whole blocks, which Decrypt checks beforehand: the loop reads 16 bytes
// at a time and the pad length comes from the last byte.
std::string DecryptEcb(const ProfileCipher::Key& key, std::string_view bytes) {
    const Aes128 aes(key);
    std::string out(bytes.size(), '\0');
    for (size_t at = 0; at < bytes.size(); at += 16) {
        Aes128::Block block;
        for (size_t i = 0; i < 16; ++i)
            block[i] = static_cast<uint8_t>(bytes[at + i]);
        block = aes.DecryptBlock(block);
        for (size_t i = 0; i < 16; ++i)
            out[at + i] = static_cast<char>(block[i]);
    }
    // A wrong key or damaged text leaves a pad that does not check out.
    const auto pad = static_cast<uint8_t>(out.back());
    // With at least one block present, a pad of at most 16 cannot reach back past the start of the
    // text.
    bool padded = pad >= 1 && pad <= 16;
    for (size_t i = 0; padded && i < pad; ++i)
        padded = static_cast<uint8_t>(out[out.size() - 1 - i]) == pad;
    if (!padded) throw CipherError("the profile does not decipher with this build's key");
    out.resize(out.size() - pad);
    return out;
}

}  // namespace

const ProfileCipher& ProfileCipher::Game() {
    static const ProfileCipher CIPHER = [] {
        const auto key = ParseKey(TESSEL_PROFILE_KEY);
        // The build checks the setting, so this holds for every real build.
        return ProfileCipher(key ? *key : Key{});
    }();
    return CIPHER;
}

std::optional<ProfileCipher::Key> ProfileCipher::ParseKey(std::string_view hex) {
    Key key{};
    // The exact length keeps both digit reads in the loop within range.
    if (hex.size() != key.size() * 2) return std::nullopt;
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The digits "a3" give 10 * 16 + 3 = 163.
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}

std::string ProfileCipher::Encrypt(std::string_view plain) const {
    return EncodeBase64(EncryptEcb(m_key, plain));
}

std::string ProfileCipher::Decrypt(std::string_view base64) const {
    // Trimmed first, as blanks around the text would fail the length or character check.
    const std::string bytes = DecodeBase64(TrimBlanks(base64));
    if (bytes.empty() || bytes.size() % 16 != 0) {
        throw CipherError("the profile is not a whole number of cipher blocks");
    }
    return DecryptEcb(m_key, bytes);
}

std::string ProfileCipher::EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t left = bytes.size() - at;
        // The step through uint8_t stops a byte of 0x80 or more from spreading its sign bit over
        // the group where char is signed. A lone "M" (0x4D) makes the group 0x4D0000, whose first
        // two sextets are 19 and 16: "TQ==".
        uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 16;
        if (left > 1) group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
        if (left > 2) group |= static_cast<uint8_t>(bytes[at + 2]);
        text += BASE64[(group >> 18) & 63];
        text += BASE64[(group >> 12) & 63];
        text += left > 1 ? BASE64[(group >> 6) & 63] : '=';
        text += left > 2 ? BASE64[group & 63] : '=';
    }
    return text;
}

std::string ProfileCipher::DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw CipherError("the profile is not Base64 text");
    size_t padding = 0;
    // Counts two at most; a third "=" stays in the range checked below and is refused, as is one
    // in the middle.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Char(text[i])) throw CipherError("the profile is not Base64 text");
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t at = 0; at < text.size(); at += 4) {
        uint32_t group = 0;
        for (size_t i = 0; i < 4; ++i)
            group = (group << 6) | static_cast<uint32_t>(Base64Value(text[at + i]));
        bytes += static_cast<char>((group >> 16) & 0xff);
        bytes += static_cast<char>((group >> 8) & 0xff);
        bytes += static_cast<char>(group & 0xff);
    }
    // Padding was decoded as zero bits, so "TQ==" yields three bytes and keeps one.
    bytes.resize(bytes.size() - padding);
    // Unused bits before the padding must be clear, so each text has one reading.
    if (EncodeBase64(bytes) != text) throw CipherError("the profile is not Base64 text");
    return bytes;
}

}  // namespace tessel
