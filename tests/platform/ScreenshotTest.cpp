#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the real game binary with no display at all; returns its exit status.
int RunTessel(const std::vector<std::string>& args) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* drop : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}) {
            if (entry.rfind(drop, 0) == 0)
                goto skip;
        }
        env.push_back(entry);
    skip:;
    }
    const std::string binary = std::string(TESSEL_BINARY_DIR) + "/tessel";
    std::vector<std::string> argv = {binary};
    argv.insert(argv.end(), args.begin(), args.end());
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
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
    EXPECT_EQ(image->w * 16, image->h * 9);  // the portrait canvas
    const auto* pixels = static_cast<const uint32_t*>(image->pixels);
    const uint32_t first = pixels[0];
    size_t differing = 0;
    const size_t count = static_cast<size_t>(image->w) * image->h;
    for (size_t i = 0; i < count; ++i)
        differing += pixels[i] != first;
    EXPECT_GT(differing, count / 20) << "the picture sheet should cover a good part of the frame";
    SDL_FreeSurface(image);
}

TEST_F(ScreenshotTest, UnwritableFileIsAFailure) {
    EXPECT_NE(
        RunTessel({"--frames", "1", "--screenshot", (m_dir / "no/such/folder/shot.png").string(),
                   "--data-dir", (m_dir / "data").string()}),
        0);
}

}  // namespace
