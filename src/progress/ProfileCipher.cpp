/*
 * Turns the profile's text into enciphered Base64 text and back, using one key fixed at build
 * time. Encrypt runs the text through the cipher and then encodes the bytes; Decrypt undoes the
 * two steps in reverse order, checking the form of the text before the cipher sees it. Text that
 * cannot be turned back ends in a CipherError, which callers can catch as a failed load.
 */
#include "progress/ProfileCipher.h"

#include <openssl/evp.h>

#include <memory>

#include "data/JSONNode.h"

// The key is a build setting (the CMake cache variable TESSEL_PROFILE_KEY); it reaches this file
// alone, as a compile definition.
#ifndef TESSEL_PROFILE_KEY
#error "TESSEL_PROFILE_KEY must be defined by the build"
#endif

namespace tessel {

namespace {

// Lets the context be freed on every way out of Run, including the throws.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Gives -1 for a character that is no hex digit, which ParseKey tests for; 'b' and 'B' both give
// 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The '=' sign is left out on purpose, as DecodeBase64 counts the padding separately.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// Runs the whole text through one AES-128-ECB pass.
std::string Run(const ProfileCipher::Key& key, std::string_view input, bool encrypt) {
    Context context(EVP_CIPHER_CTX_new());
    if (!context) throw CipherError("cipher unavailable");
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr,
                          encrypt ? 1 : 0) != 1) {
        throw CipherError("cipher unavailable");
    }
    // With padding on, enciphering adds 1 to 16 bytes to fill the last block: 20 bytes become 32,
    // and 32 become 48. The 16 spare bytes of the output leave room for that.
    EVP_CIPHER_CTX_set_padding(context.get(), 1);
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    if (EVP_CipherUpdate(context.get(), out, &written, in, static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &tail) != 1) {
        throw CipherError(encrypt ? "cannot encipher the profile"
                                  : "the profile does not decipher with this build's key");
    }
    // The buffer was sized for the worst case. For 20 bytes it holds 36, of which 16 come from the
    // update and 16 from the final step, so it is cut to 32.
    output.resize(static_cast<size_t>(written + tail));
    return output;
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

// Needs exactly two digits for each key byte, without prefix or separators; "7f" becomes 7 * 16 +
// 15 = 127.
std::optional<ProfileCipher::Key> ProfileCipher::ParseKey(std::string_view hex) {
    Key key{};
    if (hex.size() != key.size() * 2) return std::nullopt;
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        key[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return key;
}

std::string ProfileCipher::Encrypt(std::string_view plain) const {
    return EncodeBase64(Run(m_key, plain, true));
}

std::string ProfileCipher::Decrypt(std::string_view base64) const {
    const std::string bytes = DecodeBase64(TrimBlanks(base64));
    // Even an empty text enciphers to one full block because of the padding, so no bytes at all
    // cannot be a profile.
    if (bytes.empty() || bytes.size() % 16 != 0) {
        throw CipherError("the profile is not a whole number of cipher blocks");
    }
    return Run(m_key, bytes, false);
}

std::string ProfileCipher::EncodeBase64(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters, and EVP_EncodeBlock also writes a closing
    // zero byte. For 16 bytes that is 24 + 1 = 25; the returned length of 24 leaves the zero out.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Accepts just the exact form EncodeBase64 writes: "QQ==" and "QR==" both decode to "A", but
// encoding "A" again gives the first, so the second is refused.
std::string ProfileCipher::DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw CipherError("the profile is not Base64 text");
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    // Checked here because EVP_DecodeBlock skips some white space at the ends by itself. An '='
    // before the padding fails too.
    for (size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsBase64Char(text[i])) throw CipherError("the profile is not Base64 text");
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0 || static_cast<size_t>(length) < padding) {
        throw CipherError("the profile is not Base64 text");
    }
    // EVP_DecodeBlock counts padding as zero bytes: 24 characters with two '=' give 18, and
    // cutting 2 leaves the real 16.
    bytes.resize(static_cast<size_t>(length) - padding);
    // Unused bits before the padding must be clear, so each text has one reading.
    if (EncodeBase64(bytes) != text) throw CipherError("the profile is not Base64 text");
    return bytes;
}

}  // namespace tessel
