#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessel {

// The cipher text could not be read back: not Base64, wrong key, or damaged.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The profile's cipher: AES-128 in ECB mode with PKCS#7 padding, written as standard Base64
// (A-Z a-z 0-9 + /, "=" padding, no line breaks).
class ProfileCipher {
public:
    using Key = std::array<uint8_t, 16>;

    explicit ProfileCipher(const Key& key) : m_key(key) {}

    // The cipher with the key this build was made with.
    static const ProfileCipher& Game();
    // 32 hexadecimal digits as a key; nothing for anything else.
    static std::optional<Key> ParseKey(std::string_view hex);

    std::string Encrypt(std::string_view plain) const;
    // Throws CipherError. Blanks around the text are ignored; Base64 that would not be written
    // this way (stray characters, wrong padding, unused bits set) is refused.
    std::string Decrypt(std::string_view base64) const;

    static std::string EncodeBase64(std::string_view bytes);
    // Throws CipherError for text that is not canonical Base64.
    static std::string DecodeBase64(std::string_view text);

private:
    Key m_key;
};

}  // namespace tessel
