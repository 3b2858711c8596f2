// tessel-profile-saver DATA_DIR RESOURCES_DIR
//
// Loads the profile of DATA_DIR, saves it once changed, says "ready" on standard output, then
// saves the profile again and again, changing it each time, until it is killed. The crash test
// kills it at random moments and checks that the profile it leaves always loads.
#include <cstdio>
#include <string>

#include "data/Config.h"
#include "engine/Log.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tessel-profile-saver DATA_DIR RESOURCES_DIR\n");
        return 2;
    }
    platform::Headless headless({argv[2], argv[1]});
    tessel::Config::instance->Load("JSON/Config.json");
    tessel::Profile& profile = *tessel::Profile::instance;
    profile.Load(true);
    const auto saveChanged = [&profile] {
        auto& player = profile.player();
        player.SetStars(player.stars() + 1);
        // The document grows and shrinks, so a torn write would show.
        profile.settings().general().SetLanguage(std::string(player.stars() % 300, 'x'));
        profile.Save(true);
    };
    // One finished save before "ready": however slow the build, every run moves the profile on.
    saveChanged();
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        saveChanged();
}
