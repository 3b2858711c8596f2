#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

#include "ProfileTestSupport.h"
#include "progress/Aes128.h"
#include "progress/ProfileCipher.h"

// The game's own AES-128 (the same code on the desktop and the web) against the standard's
// vectors and against OpenSSL.

namespace {

using tessel::Aes128;
using tessel::ProfileCipher;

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
        const Aes128 aes(Hex16(v.key));
        EXPECT_EQ(aes.EncryptBlock(Hex16(v.plain)), Hex16(v.cipher)) << v.plain;
        EXPECT_EQ(aes.DecryptBlock(Hex16(v.cipher)), Hex16(v.plain)) << v.cipher;
    }
}

std::string RandomBytes(std::mt19937& random, size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Every length around the block and Base64 group boundaries, random keys: what one side
// enciphers the other deciphers, byte for byte.
TEST(ProfileCipher, AgreesWithOpenSslBothWays) {
    std::mt19937 random(2027);
    for (size_t size = 0; size <= 70; ++size) {
        ProfileCipher::Key key;
        for (auto& b : key)
            b = static_cast<uint8_t>(random() & 0xff);
        const ProfileCipher cipher(key);
        const std::string plain = RandomBytes(random, size);
        const std::string ours = cipher.Encrypt(plain);
        EXPECT_EQ(ours, profiletest::EncipherWithOpenSsl(plain, key)) << size;
        EXPECT_EQ(cipher.Decrypt(profiletest::EncipherWithOpenSsl(plain, key)), plain) << size;
    }
}

TEST(ProfileCipher, GameKeyProfileFromOpenSslReadsBack) {
    const std::string profile = R"({"version": 1, "player": {"stars": 186, "name": "Zoë"}})";
    EXPECT_EQ(ProfileCipher::Game().Decrypt(profiletest::EncipherWithOpenSsl(profile)), profile);
    EXPECT_EQ(profiletest::DecipherWithOpenSsl(ProfileCipher::Game().Encrypt(profile)), profile);
}

TEST(ProfileCipher, Base64AgreesWithOpenSsl) {
    std::mt19937 random(5);
    for (size_t size = 0; size <= 40; ++size) {
        const std::string bytes = RandomBytes(random, size);
        std::string expected(4 * ((size + 2) / 3) + 1, '\0');
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                           reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(size));
        expected.resize(static_cast<size_t>(length));
        EXPECT_EQ(ProfileCipher::EncodeBase64(bytes), expected);
        EXPECT_EQ(ProfileCipher::DecodeBase64(expected), bytes);
    }
}

TEST(ProfileCipher, RefusesWhatDoesNotDecipher) {
    const ProfileCipher cipher(ProfileCipher::Key{});
    const std::string good = cipher.Encrypt("hello");
    const char* bad[] = {"", "====", "QUJD=A==", "QUJ", "QUJD\n", "QR==",
                         // A whole block whose pad cannot be right under this key.
                         "AAAAAAAAAAAAAAAAAAAAAA=="};
    for (const char* text : bad)
        EXPECT_THROW(cipher.Decrypt(text), tessel::CipherError) << '"' << text << '"';
    // Another key's text: its pad does not check out (or, rarely, it reads as other bytes).
    const ProfileCipher other(*ProfileCipher::ParseKey("00000000000000000000000000000001"));
    try {
        EXPECT_NE(other.Decrypt(good), "hello");
    } catch (const tessel::CipherError&) {
    }
    EXPECT_EQ(cipher.Decrypt("  " + good + "\n"), "hello");
}

}  // namespace
