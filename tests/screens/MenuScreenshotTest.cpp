#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GameProcess.h"

namespace {

namespace fs = std::filesystem;

struct Sample {
    const char* screen;
    int x, y;         // a pixel of the 1080 x 1920 frame, from the top left
    uint8_t r, g, b;  // what the screen itself shows there
};

// The colour at the pixel, within a few steps of each channel.
bool Near(const SDL_Surface* image, int x, int y, const Sample& s) {
    const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
    return std::abs(p[0] - s.r) < 24 && std::abs(p[1] - s.g) < 24 && std::abs(p[2] - s.b) < 24;
}

// Each screen's picture after 60 frames shows that screen, not the loading screen (whose slate
// background fills these spots).
TEST(MenuScreenshots, EachScreenShowsItsOwnColours) {
    const fs::path dir =
        fs::temp_directory_path() / ("tessel-menu-shots-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const Sample samples[] = {
        {"main", 540, 990, 255, 182, 39},            // the amber "Classic" button
        {"worldSelection", 110, 110, 38, 111, 223},  // the blue back button
        {"levelSelection", 110, 110, 38, 111, 223},
        {"game", 110, 110, 64, 126, 222},  // the same back button, a little lower
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.screen);
        const fs::path png = dir / (std::string(s.screen) + ".png");
        const fs::path data = dir / (std::string(s.screen) + "-data");
        ASSERT_EQ(testsupport::RunGame("--screen " + std::string(s.screen) + " --screenshot " +
                                       png.string() + " --frames 60 --data-dir " + data.string()),
                  0);
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_TRUE(image && image->w == 1080 && image->h == 1920);
        EXPECT_TRUE(Near(image, s.x, s.y, s));
        SDL_FreeSurface(image);
    }
    fs::remove_all(dir);
}

TEST(MenuScreenshots, AnUnknownScreenExitsWithTheList) {
    std::string text;
    EXPECT_EQ(testsupport::RunGame("--screen nowhere --headless --frames 1",
                                   testsupport::Capture::ERR, &text),
              2);
    EXPECT_NE(text.find("main"), std::string::npos) << text;
    EXPECT_NE(text.find("levelSelection"), std::string::npos) << text;
}

}  // namespace
