/*
 * Starts the game binary as a child process and judges it by its exit status, its error output and
 * the files it leaves. The fixture gives each test a scratch directory, and the game gets its data
 * directory beneath it, so pictures and saved data go away together. The picture tests load the
 * PNG back through SDL_image and turn it into one known pixel layout before counting pixels. The
 * failure tests look at the status and at what is left in the directory.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the real game binary with no display at all; returns its exit status.
int RunTessel(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    // Matches at the start of the entry only, name and equals sign together. "DISPLAY=:0" goes,
    // while "WAYLAND_DISPLAY=x" does not match "DISPLAY=" and so needs its own item in the list.
    const auto dropped = [](const std::string& entry) {
        for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}) {
            if (entry.rfind(drop, 0) == 0) return true;
        }
        return false;
    };
    for (char** e = environ; *e; ++e) {
        if (!dropped(*e)) env.push_back(*e);
    }
    const std::string binary = std::string(TESSEL_BINARY_DIR) + "/tessel";
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken once both string vectors are complete: growing a vector later could
    // move its strings and leave these dangling. Both arrays must end in a null pointer for
    // posix_spawn.
    std::vector<char*> cargv, cenv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env)
        cenv.push_back(e.data());
    cenv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, cargv.data(), cenv.data()) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status lies between 0 and 255, so -1 stands apart: the game did not start or was
    // ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        m_dir = fs::temp_directory_path() / ("tessel-shot-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(ScreenshotTest, WritesTheFrameWithoutADisplay) {
    const fs::path png = m_dir / "sheet.png";
    ASSERT_EQ(RunTessel({"--scene", "PictureSheet", "--frames", "3", "--screenshot", png.string(),
                         "--data-dir", (m_dir / "data").string()}),
              0);
    ASSERT_TRUE(fs::exists(png));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    // Cross-multiplied to stay in whole numbers: 540 x 960 gives 8640 on both sides.
    EXPECT_EQ(image->w * 16, image->h * 9);  // the portrait canvas
    const auto* pixels = static_cast<const uint32_t*>(image->pixels);
    const uint32_t first = pixels[0];
    // The top left pixel serves as the reference, and over a twentieth of the frame must differ
    // from it: more than 25920 pixels at 540 x 960.
    size_t differing = 0;
    const size_t count = static_cast<size_t>(image->w) * image->h;
    for (size_t i = 0; i < count; ++i)
        differing += pixels[i] != first;
    EXPECT_GT(differing, count / 20) << "the picture sheet should cover a good part of the frame";
    SDL_FreeSurface(image);
}

// Every tile colour of the atlas must show somewhere in the gallery's screenshot.
TEST_F(ScreenshotTest, TheGalleryShowsTheTwelveTileColours) {
    const fs::path png = m_dir / "gallery.png";
    ASSERT_EQ(RunTessel({"--gallery", "--frames", "30", "--screenshot", png.string(), "--data-dir",
                         (m_dir / "data").string()}),
              0);
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);

    std::ifstream in(std::string(TESSEL_RESOURCES_DIR) + "/Atlases/TilesAtlas.json");
    const auto atlas = nlohmann::json::parse(in);
    const auto* pixels = static_cast<const uint8_t*>(image->pixels);
    const size_t count = static_cast<size_t>(image->w) * image->h;
    for (int colour = 0; colour < 12; ++colour) {
        char name[8];
        std::snprintf(name, sizeof name, "Tile%02d", colour);
        const std::string fill = atlas["pictures"][name]["fill"];
        // Skips the leading character and reads six hex digits, so "#FF8000" becomes 255, 128, 0;
        // anything after them is ignored.
        const unsigned rgb = std::stoul(fill.substr(1, 6), nullptr, 16);
        const int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
        size_t close = 0;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = pixels + i * 4;
            // The tolerance is for the three channels together: 8 off in each still counts, 9 in
            // each makes 27 and does not.
            close += std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) <= 24;
        }
        EXPECT_GT(close, 100u) << name << " " << fill;
    }
    SDL_FreeSurface(image);
}

// A disk that fills up while the picture is written: status 1, and no cut picture nor any
// temporary file is left behind.
TEST_F(ScreenshotTest, AFullDiskLeavesNoCutPicture) {
    const fs::path shot = m_dir / "shot.png";
    std::string err;
    const int status = testsupport::RunGame(
        "--frames 1 --screenshot " + shot.string() + " --data-dir " + (m_dir / "data").string(),
        testsupport::Capture::ERR, &err, testsupport::FullDisk(4096));
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(err.find("could not write"), std::string::npos) << err;
    // Looks at the top level only, where the data directory may stay but a regular file, finished
    // or partial, fails the test.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_TRUE(entry.is_directory()) << "left behind: " << entry.path();
}

TEST_F(ScreenshotTest, UnwritableFileIsAFailure) {
    EXPECT_NE(
        RunTessel({"--frames", "1", "--screenshot", (m_dir / "no/such/folder/shot.png").string(),
                   "--data-dir", (m_dir / "data").string()}),
        0);
}

}  // namespace
