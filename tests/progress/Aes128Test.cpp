/*
 * Runs Aes128 over published key, plain and cipher triples, in both directions. Hex16 turns each
 * hex string into a block through ProfileCipher::ParseKey, so the test leans on that parser as
 * well: if it breaks, these checks fail along with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/Aes128.h"
#include "progress/ProfileCipher.h"

// The game's own AES-128 against the standard's vectors. Runs in the web build's tests too.

namespace {

using tessel::Aes128;
using tessel::ProfileCipher;

// Takes 32 hex digits for the 16 bytes of a block. Text that doesn't parse is recorded as a
// failure and gives a zeroed block, so the empty result is never dereferenced.
Aes128::Block Hex16(const std::string& hex) {
    const auto bytes = ProfileCipher::ParseKey(hex);
    EXPECT_TRUE(bytes) << hex;
    Aes128::Block block{};
    if (bytes) block = *bytes;
    return block;
}

TEST(Aes128, KnownAnswers) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        // FIPS-197, appendix B and appendix C.1.
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
         "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        // SP 800-38A, F.1.1 (ECB-AES128), all four blocks.
        {"2b7e151628aed2a6abf7158809cf4f3c", "6bc1bee22e409f96e93d7e117393172a",
         "3ad77bb40d7a3660a89ecaf32466ef97"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "ae2d8a571e03ac9c9eb76fac45af8e51",
         "f5d3d58503b9699de785895a96fdbaaf"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "30c81c46a35ce411e5fbc1191a0a52ef",
         "43b1cd7f598ece23881b00e3ed030688"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "f69f2445df4f9b17ad2b417be66c3710",
         "7b0c785e27e8ad3f8223207104725dd4"},
    };
    for (const auto& v : vectors) {
        // One object does both directions, so encrypting must leave its key state fit for
        // decrypting.
        const Aes128 aes(Hex16(v.key));
        EXPECT_EQ(aes.EncryptBlock(Hex16(v.plain)), Hex16(v.cipher)) << v.plain;
        EXPECT_EQ(aes.DecryptBlock(Hex16(v.cipher)), Hex16(v.plain)) << v.cipher;
    }
}

}  // namespace
