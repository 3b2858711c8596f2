// The profile decoder: Base64, the cipher and the JSON document. The first byte picks the way
// in: the file as it is on disk (Base64 of the cipher), the plain document, or the plain
// document enciphered first, so the fuzzer reaches the sections behind a sound cipher text.

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "data/Config.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"
#include "progress/ProfileCipher.h"

namespace {

platform::Headless& Front() {
    static std::unique_ptr<platform::Headless> headless = [] {
        char folder[] = "/tmp/tessel-fuzz-profile-XXXXXX";
        const char* made = mkdtemp(folder);
        auto front = std::make_unique<platform::Headless>(
            platform::HeadlessOptions{TESSEL_FUZZ_RESOURCES, made ? made : ""});
        tessel::Config::instance->Load("JSON/Config.json");
        return front;
    }();
    return *headless;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    Front();
    if (size == 0) return 0;
    const auto way = data[0] % 3;
    const auto text = fuzz::Text(data + 1, size - 1);
    tessel::Profile& profile = *tessel::Profile::instance;
    try {
        switch (way) {
            case 0:
                (void)tessel::ProfileCipher::DecodeBase64(text);
                profile.ReadDocument(text, true);
                break;
            case 1:
                profile.ReadDocument(text, false);
                break;
            default:
                profile.ReadDocument(tessel::ProfileCipher::Game().Encrypt(text), true);
                break;
        }
        // Whatever was read saves as a document that reads back.
        profile.ReadDocument(profile.WriteDocument(true), true);
    } catch (const std::exception&) {
    }
    profile.Reset();
    return 0;
}
