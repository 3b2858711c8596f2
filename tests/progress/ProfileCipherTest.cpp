#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

#include "ProfileTestSupport.h"
#include "progress/ProfileCipher.h"

// The game's profile cipher (its own AES-128, the same code on the desktop and the web) against
// OpenSSL, both ways.

namespace {

using tessel::ProfileCipher;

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
