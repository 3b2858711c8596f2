/*
 * Encrypts and decrypts single 16-byte blocks with AES-128. The constructor expands the key into
 * 176 bytes, eleven round keys of 16, which both directions only read, so one object serves any
 * number of blocks. Each direction works on its own copy of the block and runs the step helpers
 * over it, decryption undoing them from the last round key back to the first. Joining blocks and
 * padding are left to the caller.
 */
#include "progress/Aes128.h"

namespace tessel {

namespace {

constexpr uint8_t SBOX[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16};

// The inverse substitution, derived once from the forward table.
struct InverseSbox {
    uint8_t table[256] = {};
    constexpr InverseSbox() {
        // Works because each byte value occurs exactly once in SBOX, so every entry gets filled:
        // SBOX[0] is 0x63, hence table[0x63] = 0. The counter is an int because a uint8_t would
        // never reach 256.
        for (int i = 0; i < 256; ++i)
            table[SBOX[i]] = static_cast<uint8_t>(i);
    }
};
constexpr InverseSbox INV_SBOX;

// Doubles a byte in the AES field. When the top bit is shifted out, 0x1b is folded back in: 0x57
// gives 0xae, and 0xae gives 0x5c ^ 0x1b = 0x47.
constexpr uint8_t XTime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

using State = Aes128::Block;  // column-major, as the standard lays the block out

void AddRoundKey(State& s, const uint8_t* key) {
    for (int i = 0; i < 16; ++i)
        s[i] ^= key[i];
}

void SubBytes(State& s) {
    for (auto& b : s)
        b = SBOX[b];
}

void InvSubBytes(State& s) {
    for (auto& b : s)
        b = INV_SBOX.table[b];
}

// Row r moves r places left (right when undoing).
void ShiftRows(State& s, bool inverse) {
    // Read from a copy, since writing in place would overwrite bytes that other columns still
    // need.
    const State t = s;
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The + 4 keeps the left side of % from going negative. Undoing row 3 for column 0
            // gives (0 - 3 + 4) % 4 = 1, so s[3] comes from t[7]; the forward shift had moved s[3]
            // to s[7].
            const int from = inverse ? (c - r + 4) % 4 : (c + r) % 4;
            s[4 * c + r] = t[4 * from + r];
        }
    }
}

// Each column times {03}x^3 + {01}x^2 + {01}x + {02}, written with doublings only.
void MixColumns(State& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* a = &s[4 * c];
        // XORing `all` with a[0] leaves the other three bytes, and the doubled a[0] ^ a[1] adds
        // the rest: 2*a0 + 3*a1 + a2 + a3. The column db 13 53 45 becomes 8e 4d a1 bc.
        const uint8_t all = static_cast<uint8_t>(a[0] ^ a[1] ^ a[2] ^ a[3]);
        // The last line needs the old a[0], which the next line overwrites.
        const uint8_t first = a[0];
        a[0] = static_cast<uint8_t>(a[0] ^ all ^ XTime(static_cast<uint8_t>(a[0] ^ a[1])));
        a[1] = static_cast<uint8_t>(a[1] ^ all ^ XTime(static_cast<uint8_t>(a[1] ^ a[2])));
        a[2] = static_cast<uint8_t>(a[2] ^ all ^ XTime(static_cast<uint8_t>(a[2] ^ a[3])));
        a[3] = static_cast<uint8_t>(a[3] ^ all ^ XTime(static_cast<uint8_t>(a[3] ^ first)));
    }
}

// The inverse: {04}x^2 + {05} times each column first, then the forward mix.
void InvMixColumns(State& s) {
    for (int c = 0; c < 4; ++c) {
        uint8_t* a = &s[4 * c];
        // Both terms are taken before any byte changes. Adding 4*(a0 + a2) turns a0 into 5*a0 +
        // 4*a2; the forward mix then gives the inverse factors 0e, 0b, 0d, 09 for the first byte.
        const uint8_t even = XTime(XTime(static_cast<uint8_t>(a[0] ^ a[2])));
        const uint8_t odd = XTime(XTime(static_cast<uint8_t>(a[1] ^ a[3])));
        a[0] ^= even;
        a[1] ^= odd;
        a[2] ^= even;
        a[3] ^= odd;
    }
    MixColumns(s);
}

}  // namespace

Aes128::Aes128(const Key& key) {
    for (int i = 0; i < 16; ++i)
        m_roundKeys[i] = key[i];
    // Doubled after each use, for ten uses in all: 01, 02, 04 up to 80, then 1b and 36.
    uint8_t rcon = 0x01;
    // Each new four-byte word is the word 16 bytes earlier XORed with the one just before it, so
    // the words must be made in order.
    for (int i = 16; i < 176; i += 4) {
        uint8_t word[4] = {m_roundKeys[i - 4], m_roundKeys[i - 3], m_roundKeys[i - 2],
                           m_roundKeys[i - 1]};
        // The first word of each round key is also rotated by one byte, substituted and given the
        // round constant. `first` keeps the byte that wraps round to the end.
        if (i % 16 == 0) {
            const uint8_t first = word[0];
            word[0] = static_cast<uint8_t>(SBOX[word[1]] ^ rcon);
            word[1] = SBOX[word[2]];
            word[2] = SBOX[word[3]];
            word[3] = SBOX[first];
            rcon = XTime(rcon);
        }
        for (int j = 0; j < 4; ++j)
            m_roundKeys[i + j] = static_cast<uint8_t>(m_roundKeys[i - 16 + j] ^ word[j]);
    }
}

Aes128::Block Aes128::EncryptBlock(const Block& plain) const {
    State s = plain;
    AddRoundKey(s, &m_roundKeys[0]);
    for (int round = 1; round <= 10; ++round) {
        SubBytes(s);
        ShiftRows(s, false);
        // Round 10 goes without the mix, so DecryptBlock starts with no InvMixColumns before its
        // first shift.
        if (round < 10) MixColumns(s);
        AddRoundKey(s, &m_roundKeys[16 * round]);
    }
    return s;
}

Aes128::Block Aes128::DecryptBlock(const Block& cipher) const {
    State s = cipher;
    // XOR is its own inverse, so AddRoundKey serves both directions; only the order of the keys
    // turns round, from offset 160 down to 0.
    AddRoundKey(s, &m_roundKeys[160]);
    for (int round = 9; round >= 0; --round) {
        ShiftRows(s, true);
        InvSubBytes(s);
        AddRoundKey(s, &m_roundKeys[16 * round]);
        // Encryption mixed before adding the key, so the key has to come off first. Round 0 has
        // only the opening key to remove and no mix to undo.
        if (round > 0) InvMixColumns(s);
    }
    return s;
}

}  // namespace tessel
