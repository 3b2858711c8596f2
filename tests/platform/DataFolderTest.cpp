/*
 * Runs a table of environments through the function that picks the default data folder, passing
 * the variables and the fallback home as callbacks, so the result does not depend on the machine
 * running the test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/desktop/DesktopPlatform.h"

namespace {

using platform::DesktopPlatform;

// Where the player's data goes by default: never a folder relative to wherever the game was
// started from; nothing when the user has no home at all.
TEST(DataFolder, TheDefaultIsAnAbsoluteFolderOrNone) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* passwordHome;
        const char* expected;
    };
    // Null means unset. A value that is unset, empty or relative is passed over for the next
    // source: "relative" with home "/home/p" gives "/home/p/.local/share/tessel". When all three
    // fail, the answer is empty.
    const Case cases[] = {
        {"/xdg", "/home/p", "/pw", "/xdg/tessel"},
        {nullptr, "/home/p", "/pw", "/home/p/.local/share/tessel"},
        {"", "/home/p", "/pw", "/home/p/.local/share/tessel"},
        {"relative", "/home/p", "/pw", "/home/p/.local/share/tessel"},
        {"", "", "/pw", "/pw/.local/share/tessel"},
        {nullptr, nullptr, "/pw", "/pw/.local/share/tessel"},
        {"", "relative", "/pw", "/pw/.local/share/tessel"},
        {"", "", "", ""},
        {"", "", "relative", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)") +
                     " " + c.passwordHome);
        const std::map<std::string, const char*> env = {{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
        const std::string folder = DesktopPlatform::DefaultDataDir(
            [&](const char* name) {
                const auto it = env.find(name);
                // An unset variable is in the map as a null pointer, so both branches answer null
                // as getenv does.
                return it == env.end() ? nullptr : it->second;
            },
            [&] { return std::string(c.passwordHome); });
        EXPECT_EQ(folder, c.expected);
    }
}

}  // namespace
