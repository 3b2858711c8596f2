/*
 * Checks the services a game reaches through static calls: resources, time, clock, input,
 * quitting, the platform, dates and smoothing. The Services tests drive a headless engine by hand,
 * where each Step is one frame of 1/30 second, so times can be worked out from the number of
 * steps. Input and quit requests are made between frames and looked at after the next Step. The
 * remaining tests call plain functions and need no engine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/EngineTestSupport.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SmoothDamp.h"
#include "engine/Time.h"
#include "platform/desktop/DesktopPlatform.h"

namespace {

class Services : public ::testing::Test, public enginetest::EngineFixture {};

TEST_F(Services, ResourcesResolveWithOrWithoutTheExtensionAndStayInsideTheRoot) {
    EXPECT_TRUE(engine::Resources::LoadText("Prefabs/Badge").has_value());
    EXPECT_TRUE(engine::Resources::LoadText("Prefabs/Badge.json").has_value());
    EXPECT_FALSE(engine::Resources::LoadText("Prefabs/Nothing").has_value());
    // The third path would lead back to the badge that loaded above, so it is refused for its
    // \"..\" and not because the file is absent.
    for (const char* unsafe :
         {"../engine/Prefabs/Badge", "/etc/passwd", "Prefabs/../Prefabs/Badge", ""}) {
        EXPECT_FALSE(engine::Resources::LoadText(unsafe).has_value()) << unsafe;
    }
}

TEST_F(Services, TimeScalesTheGameButNotTheInterface) {
    headless.Step();
    // At half scale the next frame still lasts 1/30 s for the interface but 1/60 s for the game.
    engine::Time::SetTimeScale(0.5f);
    headless.Step();
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.5f / 30.0f);
    EXPECT_EQ(engine::Time::FrameCount(), 2);
    engine::Time::SetTimeScale(0.0f);
    headless.Step();
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    // Three steps have run, the last with the game stopped, and all three count here: 3/30 = 0.1
    // s.
    EXPECT_NEAR(engine::Time::UnscaledTimeSinceStart(), 3.0 / 30.0, 1e-6);
}

// The clock is set to a known instant first, so the result does not depend on the machine's date
// or time zone. 30 frames of 1/30 s add one second, and the offset of 3600 s turns 12:00 UTC into
// 13:00 local.
TEST_F(Services, TheHeadlessWallClockAdvancesWithFramesAndCanBeSet) {
    const auto start =
        engine::DateTime::FromCivil(2026, 3, 1, 12, 0, 0, engine::DateTime::Kind::UTC);
    headless.GetClock().Set(*start);
    headless.GetClock().SetLocalUtcOffset(3600);
    headless.Step(30);
    EXPECT_NEAR(engine::Clock::UtcNow().SecondsSince(*start), 1.0, 1e-3);
    EXPECT_EQ(engine::Clock::Now().Hour(), 13);
    EXPECT_EQ(engine::Clock::Now().GetKind(), engine::DateTime::Kind::LOCAL);
}

TEST_F(Services, KeysAreDownForOneFrameAndHeldUntilReleased) {
    headless.KeyDown(engine::Key::ESCAPE);
    headless.Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::ESCAPE));
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::ESCAPE));
    // No new event arrives before this frame: the \"went down\" flag ends while the held flag
    // stays.
    headless.Step();
    EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::ESCAPE));
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::ESCAPE));
    headless.KeyUp(engine::Key::ESCAPE);
    headless.Step();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::ESCAPE));
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::ESCAPE));
    // PressKey needs no KeyUp to follow it: two frames later the key is no longer held.
    headless.PressKey(engine::Key::RETURN);
    headless.Step(2);
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::RETURN));
}

TEST_F(Services, QuitRequestedByTheGameStopsAfterTheFrame) {
    engine::Application::Quit();
    EXPECT_FALSE(headless.Step());
    EXPECT_FALSE(headless.GetEngine().IsRunning());
    // Stepping again after the end neither restarts the engine nor reports it as running.
    EXPECT_FALSE(headless.Step());
}

TEST_F(Services, DeviceIdentifierIsStableAndOpeningRefusesNonWebAddresses) {
    const std::string id = engine::Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // A second platform over the same files and data path must find the same identifier, so it
    // cannot be made up anew for each object.
    platform::DesktopPlatform again(*engine::Application::Files(),
                                    engine::Application::PersistentDataPath());
    EXPECT_EQ(again.DeviceUniqueIdentifier(), id);
    // Has to exist before the refused calls, since the warning is looked up in what it captured.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(engine::Application::OpenURL("-h"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "not a web address"));
}

// A locale reads language_TERRITORY.encoding@modifier, and all but the language may be left out.
// Chinese is the case here where the territory decides: CN gives the simplified name, TW the
// traditional one. \"C\" and \"POSIX\" name no language and give \"Unknown\".
TEST(Platform, LocalesMapToTheGamesLanguageNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    for (const Case& c :
         {Case{"de_DE.UTF-8", "German"}, Case{"pt_BR", "Portuguese"},
          Case{"en_GB.UTF-8", "English"}, Case{"ru_RU.KOI8-R", "Russian"}, Case{"fr", "French"},
          Case{"sr_RS@latin", "SerboCroatian"}, Case{"zh_CN.UTF-8", "ChineseSimplified"},
          Case{"zh_TW.UTF-8", "ChineseTraditional"}, Case{"ja_JP.UTF-8", "Japanese"},
          Case{"xx_YY", "Unknown"}, Case{"C", "Unknown"}, Case{"C.UTF-8", "Unknown"},
          Case{"POSIX", "Unknown"}, Case{"", "Unknown"}}) {
        EXPECT_EQ(platform::DesktopPlatform::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set decides, even when it says "C".
TEST(Platform, DeviceLanguageReadsTheLocaleVariablesInOrder) {
    // A null field stands for a variable that is not set.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    for (const Case& c :
         {Case{"de_DE.UTF-8", "fr_FR", "it_IT", "German"}, Case{"", "fr_FR", "it_IT", "French"},
          Case{nullptr, nullptr, "it_IT", "Italian"}, Case{"C", "fr_FR", "it_IT", "Unknown"},
          Case{nullptr, nullptr, nullptr, "Unknown"}}) {
        // Takes the place of the C function, so the cases need not change the real environment of
        // the process.
        auto getenv = [&](const char* var) -> const char* {
            const std::string name(var);
            return name == "LC_ALL" ? c.lcAll : name == "LC_MESSAGES" ? c.lcMessages : c.lang;
        };
        // The message swaps null for \"-\", because streaming a null char pointer is undefined.
        EXPECT_EQ(platform::DesktopPlatform::LanguageFromEnvironment(getenv), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(DateTimeTest, CivilFieldsRoundTripAndInvalidDatesAreRejected) {
    const auto d = engine::DateTime::FromCivil(2024, 2, 29, 23, 59, 58);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Year(), 2024);
    EXPECT_EQ(d->Month(), 2);
    EXPECT_EQ(d->Day(), 29);
    EXPECT_EQ(d->Second(), 58);
    // Days count from Sunday as 0.
    EXPECT_EQ(d->DayOfWeek(), 4);  // a Thursday
    // Two seconds carry through minute, hour, day and month at once, from 29 February into March.
    EXPECT_EQ(d->AddSeconds(2)->ToString(), "2024-03-01 00:00:00");
    // 2023 is no leap year, so the same day that was valid for 2024 gives no value.
    EXPECT_FALSE(engine::DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(engine::DateTime::FromCivil(2024, 13, 1));
    EXPECT_EQ(engine::DateTime::FromCivil(1970, 1, 1)->Ticks(),
              engine::DateTime::UnixEpoch().Ticks());
    // Tick 0 is the first moment of year 1, not the Unix epoch.
    EXPECT_EQ(engine::DateTime::FromCivil(1, 1, 1)->Ticks(), 0);
    // A result outside the supported dates comes back empty instead of wrapping round.
    EXPECT_FALSE(engine::DateTime::UnixEpoch().AddSeconds(1e300));
    EXPECT_FALSE(engine::DateTime::MinValue().AddSeconds(-1));
}

TEST(SmoothDampTest, ConvergesWithoutOvershooting) {
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 120; ++i) {
        // The velocity is passed by reference and carries the motion from call to call, so one
        // variable must serve the whole movement. 120 steps of 1/30 s make 4 s, twenty times the
        // smoothing time of 0.2 s.
        value = engine::SmoothDamp(value, 10.0f, velocity, 0.2f, 1.0f / 30.0f);
        ASSERT_LE(value, 10.0f);
        // Never falling back, together with never passing 10, rules out any swing around the
        // target.
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-2f);

    engine::Vector2 v{0, 0}, vel{0, 0};
    for (int i = 0; i < 120; ++i)
        v = engine::SmoothDamp(v, {3, -4}, vel, 0.1f, 1.0f / 30.0f);
    EXPECT_NEAR(v.x, 3.0f, 1e-2f);
    EXPECT_NEAR(v.y, -4.0f, 1e-2f);
    // A large step lands on the target instead of passing it.
    float big = 0.0f, bigVelocity = 0.0f;
    // One step of 5 s is 500 times the smoothing time.
    big = engine::SmoothDamp(big, 1.0f, bigVelocity, 0.01f, 5.0f);
    EXPECT_LE(big, 1.0f);
}

}  // namespace
