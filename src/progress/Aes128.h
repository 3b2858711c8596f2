#pragma once

#include <array>
#include <cstdint>

namespace tessel {

// The AES-128 block cipher (FIPS-197) on single 16-byte blocks, in plain portable code so the
// desktop and the web encipher profiles with the same bytes. Modes and padding are the
// caller's.
class Aes128 {
public:
    using Key = std::array<uint8_t, 16>;
    using Block = std::array<uint8_t, 16>;

    explicit Aes128(const Key& key);

    Block EncryptBlock(const Block& plain) const;
    Block DecryptBlock(const Block& cipher) const;

private:
    std::array<uint8_t, 176> m_roundKeys{};  // 11 round keys of 16 bytes
};

}  // namespace tessel
