/*
 * Starts the built game as a child process under a chosen locale, then checks the language named
 * in its error output and the one saved in its profile. Each launch gets a fresh data folder, so
 * no saved choice reaches the next one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../progress/ProfileTestSupport.h"
#include "data/JSONNode.h"

namespace {

// The real game, started with a locale and an empty profile language, no display.
struct LaunchResult {
    int status = -1;
    std::string err;
    std::string language;  // as saved in the profile
};

// LC_ALL and LC_MESSAGES outrank LANG, so the command unsets them. Its redirections work left to
// right: stderr joins the pipe first, then stdout is dropped, leaving only stderr to read.
LaunchResult Launch(const std::string& locale, const std::string& extra = "") {
    profiletest::TempFolder data("language-launch");
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u LC_ALL -u LC_MESSAGES LANG=" +
        locale + " " + TESSEL_BINARY_DIR + "/tessel --headless --frames 90 --plain-profile " +
        "--data-dir " + data.path().string() + " " + extra + " 2>&1 >/dev/null";
    LaunchResult run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        run.err += buffer;
    // Waits for the child to end, so the profile is read after the game has finished writing it.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string profile = profiletest::ReadText(data.path() / "profile.json");
    run.language = tessel::JSONNode::Parse(profile)["settings"]["general"]["language"].AsString();
    return run;
}

TEST(LanguageLaunch, TheLocaleChoosesTheLanguageAndTheProfileKeepsIt) {
    const LaunchResult german = Launch("de_DE.UTF-8");
    EXPECT_EQ(german.status, 0) << german.err;
    EXPECT_NE(german.err.find("Strings: Deutsch (de)"), std::string::npos) << german.err;
    EXPECT_EQ(german.language, "de");

    // Japanese has no string files, so the game falls back to English and saves that.
    const LaunchResult japanese = Launch("ja_JP.UTF-8");
    EXPECT_EQ(japanese.status, 0) << japanese.err;
    EXPECT_NE(japanese.err.find("Strings: English (en)"), std::string::npos) << japanese.err;
    EXPECT_EQ(japanese.language, "en");
}

TEST(LanguageLaunch, TheLanguageOptionShowsALanguageWithoutSavingIt) {
    const LaunchResult run = Launch("de_DE.UTF-8", "--language ru");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Strings: Русский (ru)"), std::string::npos) << run.err;
    EXPECT_EQ(run.language, "");
}

}  // namespace
