#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"
#include "TestFolders.h"

namespace {

namespace fs = std::filesystem;

// Counts the pixels within a small distance of a colour, in rows [top, bottom) of the picture.
size_t CountNear(const SDL_Surface* image, unsigned rgb, int top, int bottom) {
    // The colour is packed as red, green, blue from the top byte down: 0xFF8000 gives 255, 128 and
    // 0.
    const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    const auto* pixels = static_cast<const uint8_t*>(image->pixels);
    size_t close = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image->w; ++x) {
            // Rows are stepped by pitch, as SDL may pad them beyond width x 4 bytes. The picture
            // must be in RGBA32, whose bytes lie in memory as red, green, blue, alpha.
            const uint8_t* p = pixels + static_cast<size_t>(y) * image->pitch + x * 4;
            // The three differences are summed: 8 off in each channel makes 24 and counts, 9 in
            // each makes 27 and does not.
            close += std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= 24;
        }
    }
    return close;
}

unsigned Fill(const nlohmann::json& atlas, const char* name) {
    // Skips the leading character and takes six hex digits, ignoring whatever follows them.
    const std::string fill = atlas["pictures"][name]["fill"];
    return static_cast<unsigned>(std::stoul(fill.substr(1, 6), nullptr, 16));
}

// The play screen's screenshot: the empty board in the upper part, the pieces in their colours
// in the palette below it.
TEST(PlayScreenshot, ShowsTheBoardAboveThePaletteWithColouredTiles) {
    // A folder of its own, so two test runs on one machine never share the picture.
    const fs::path dir = test_support::FreshDataDir("play-shot");
    const fs::path png = dir / "play.png";
    fs::remove(png);
    ASSERT_EQ(testsupport::RunGame("--play-level " TESSEL_TEST_DATA_DIR
                                   "/play/NineByNine.json --frames 30 --screenshot " +
                                   png.string() + " --data-dir " + (dir / "data").string()),
              0);
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);

    std::ifstream in(std::string(TESSEL_RESOURCES_DIR) + "/Atlases/TilesAtlas.json");
    const auto atlas = nlohmann::json::parse(in);
    const int half = image->h / 2;
    EXPECT_GT(CountNear(image, Fill(atlas, "TileBackground"), 0, half), 81u * 500);
    for (const char* tile :
         {"Tile00", "Tile01", "Tile02", "Tile03", "Tile04", "Tile05", "Tile06", "Tile07"}) {
        EXPECT_GT(CountNear(image, Fill(atlas, tile), half, image->h), 1000u) << tile;
        EXPECT_EQ(CountNear(image, Fill(atlas, tile), 200, half), 0u) << tile;  // below the buttons
    }
    SDL_FreeSurface(image);
    fs::remove_all(dir);
}

}  // namespace
