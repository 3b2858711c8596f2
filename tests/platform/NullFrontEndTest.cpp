#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "game/Game.h"
#include "platform/desktop/SimulatedClock.h"
#include "platform/null/NullFrontEnd.h"
#include "progress/Profile.h"
#include "startup/InitializationManager.h"
#include "ui/framework/ScreenManager.h"

namespace {

size_t Mentions(const engine::LogCapture& log, const std::string& text) {
    return static_cast<size_t>(std::ranges::count_if(
        log.Entries(),
        [&](const engine::LogCapture::Entry& entry) { return entry.message == text; }));
}

// The shipped game starts on the template front end and opens its first screen, with nothing
// to draw on, nothing to play sound with and nowhere to save. Its clock is swapped for one that
// moves with the frames, as a port would swap any part for its own, so the test runs as fast as
// the game computes.
TEST(NullFrontEnd, TheGameStartsOnItAndOpensItsFirstScreen) {
    constexpr float FRAME = 1.0f / 30.0f;
    platform::NullFrontEnd frontEnd(TESSEL_RESOURCES_DIR);
    platform::SimulatedClock clock;
    engine::FrontEnd parts = frontEnd.Contract();
    parts.clock = &clock;
    engine::LogCapture log;
    {
        engine::Engine engine(parts);
        ASSERT_NE(tessel::Boot("Start"), nullptr);
        const auto step = [&] {
            clock.Advance(FRAME);
            return engine.Step(FRAME);
        };
        bool opened = false;
        for (int frame = 0; frame < 600 && !opened; ++frame) {
            ASSERT_TRUE(step());
            opened = tessel::InitializationManager::instance &&
                     tessel::InitializationManager::instance->done() &&
                     tessel::ScreenManager::instance &&
                     !tessel::ScreenManager::instance->currentScreenName().empty();
        }
        ASSERT_TRUE(opened);
        // Nowhere to save: the game is told so and plays on.
        tessel::Profile::instance->Save();
        for (int frame = 0; frame < 30; ++frame)
            ASSERT_TRUE(step());
    }
    EXPECT_GT(frontEnd.PresentedFrames(), 30);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
    EXPECT_TRUE(std::ranges::any_of(log.Entries(), [](const engine::LogCapture::Entry& entry) {
        return entry.message.find("Could not save profile") != std::string::npos;
    }));
    // Each missing piece is told once, however often the game asked for it.
    for (const char* call : {"Present", "Poll", "LoadClip", "PersistentDataPath"})
        EXPECT_TRUE(frontEnd.Unavailable().contains(call)) << call;
    for (const std::string& call : frontEnd.Unavailable())
        EXPECT_EQ(Mentions(log, call + " not available"), 1u) << call;
}

// Every call of every part answers something the engine can live with, and says once that it
// is not available where it cannot do its job.
TEST(NullFrontEnd, EveryCallAnswersSafely) {
    platform::NullFrontEnd frontEnd(TESSEL_RESOURCES_DIR);
    engine::LogCapture log;
    const engine::FrontEnd parts = frontEnd.Contract();
    ASSERT_TRUE(parts.renderer && parts.input && parts.text && parts.audio && parts.clock &&
                parts.files && parts.platform);
    EXPECT_EQ(parts.resourceRoot, TESSEL_RESOURCES_DIR);

    engine::DrawList list;
    parts.renderer->Present(list);
    engine::InputFrame frame;
    EXPECT_TRUE(parts.input->Poll(frame));
    EXPECT_TRUE(frame.keysDown.empty());

    EXPECT_GT(parts.text->Advance("Text", 20.0f, U'a'), 0.0f);
    EXPECT_GT(parts.text->LineHeight("Title", 20.0f), parts.text->Ascent("Title", 20.0f));

    engine::IAudioBackend& audio = *parts.audio;
    EXPECT_EQ(audio.LoadClip("Sound/Music/Menu"), -1);
    EXPECT_EQ(audio.Play(-1, 1.0f, 1.0f, true), -1);
    EXPECT_EQ(audio.Play(7, 1.0f, 1.0f, false), -1);
    audio.SetVolume(7, 0.5f);
    audio.SetPitch(-3, 2.0f);
    audio.Pause(7);
    audio.Resume(7);
    audio.Stop(7);
    audio.Update(0.1f);
    EXPECT_FALSE(audio.IsPlaying(7));
    EXPECT_EQ(audio.ClipLength(7), 0.0f);

    const engine::DateTime now = parts.clock->UtcNow();
    EXPECT_GT(now.Year(), 2000);
    EXPECT_EQ(parts.clock->LocalUtcOffsetSeconds(), 0);

    engine::IFileSystem& files = *parts.files;
    const std::string config = std::string(TESSEL_RESOURCES_DIR) + "/JSON/Config.json";
    EXPECT_TRUE(files.ReadFile(config).has_value());
    EXPECT_TRUE(files.Exists(config));
    EXPECT_FALSE(files.ListFiles(std::string(TESSEL_RESOURCES_DIR) + "/JSON").empty());
    // Nothing outside the resources is read, however the path is written.
    EXPECT_FALSE(files.ReadFile("/etc/passwd").has_value());
    EXPECT_FALSE(files.ReadFile(std::string(TESSEL_RESOURCES_DIR) + "/../CMakeLists.txt"));
    EXPECT_FALSE(files.Exists("/etc/passwd"));
    EXPECT_TRUE(files.ListFiles("/etc").empty());
    std::string reason;
    EXPECT_FALSE(files.ReadRegularFile(config, 1000, reason).has_value());
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(files.WriteFile("/tmp/x", "data"));
    EXPECT_FALSE(files.WriteFile("/tmp/x", "data"));
    EXPECT_FALSE(files.RemoveFile(config));
    EXPECT_FALSE(files.Rename(config, config + ".old"));
    EXPECT_FALSE(files.CreateDirectories("/tmp/null-front-end"));
    EXPECT_FALSE(files.IsSymbolicLink(config));

    engine::IPlatform& platform = *parts.platform;
    EXPECT_TRUE(platform.PersistentDataPath().empty());
    EXPECT_FALSE(platform.Version().empty());
    EXPECT_FALSE(platform.DeviceModel().empty());
    EXPECT_FALSE(platform.OperatingSystem().empty());
    EXPECT_EQ(platform.SystemLanguage(), "English");
    EXPECT_FALSE(platform.DeviceUniqueIdentifier().empty());
    EXPECT_FALSE(platform.OpenURL("https://example.org"));
    EXPECT_FALSE(platform.StartProgram("/bin/true", {}));
    platform.MemoryCleanup();
    EXPECT_TRUE(platform.HoldDataLock());

    for (const char* call :
         {"Present", "Poll", "Advance", "LoadClip", "Play", "LocalUtcOffsetSeconds",
          "ReadFile outside the resources", "ListFiles outside the resources", "ReadRegularFile",
          "WriteFile", "RemoveFile", "Rename", "CreateDirectories", "PersistentDataPath", "OpenURL",
          "StartProgram"}) {
        EXPECT_EQ(Mentions(log, std::string(call) + " not available"), 1u) << call;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
}

}  // namespace
