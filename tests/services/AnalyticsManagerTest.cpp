/*
 * Follows analytics events from the reporter through AnalyticsManager to its loggers, and on to an
 * installed analytics service. Loggers sit on child nodes; the manager's Init starts them, turns
 * tracking on and then raises OnInitialized, at which point Game reports the session start. Events
 * reported before Init, or while tracking is off, are lost rather than queued. One fixture records
 * what loggers receive, the other puts the real forwarding logger in front of a fake service.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ServiceDoubles.h"
#include "TestFolders.h"
#include "data/Config.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "services/AnalyticsLoggers.h"
#include "services/AnalyticsManager.h"
#include "services/Game.h"
#include "services/Services.h"
#include "ui/framework/UiReports.h"

namespace {

using servicetest::FakeAnalyticsService;
using servicetest::RecordingLogger;
using tessel::AnalyticsManager;
using tessel::AnalyticsParameters;
using tessel::AnalyticsValue;

// The identifier has twelve characters in three groups. Hexadecimal digits are taken in pairs: the
// 17 digits ending in 7 give eight pairs, so the 7 falls away and the result matches the 16-digit
// case. 'ff' is a single pair, giving two characters, six padding signs and four zeros.
TEST(AnalyticsUserID, ComesFromTheHexadecimalDigitsOfTheDeviceIdentifier) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "0000-0000-0000"},
        {"xyz-ghij-klmn", "0000-0000-0000"},  // no hexadecimal digit at all
        {"0123456789abcdef", "04hm-asw9-nf6y"},
        {"01234567-89AB-CDEF", "04hm-asw9-nf6y"},  // case and separators do not matter
        {"0123456789abcdef7", "04hm-asw9-nf6y"},   // an odd last digit is dropped
        {"ff", "zw==-====-0000"},                  // short: padding, then zeros
    };
    for (const auto& [device, user] : cases)
        EXPECT_EQ(AnalyticsManager::MakeUserID(device), user) << device;
}

TEST(AnalyticsSessionID, IsARandom128BitIdentifierKeptForTheRun) {
    // 8 + 4 + 4 + 4 + 12 = 32 digits of four bits each, which makes the 128 bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string a = AnalyticsManager::MakeSessionID();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    // MakeSessionID draws a new value at each call, while sessionID returns the same one
    // throughout the run.
    EXPECT_NE(a, AnalyticsManager::MakeSessionID());
    EXPECT_TRUE(std::regex_match(AnalyticsManager::sessionID(), form));
    EXPECT_EQ(AnalyticsManager::sessionID(), AnalyticsManager::sessionID());
}

TEST(AnalyticsValues, TextBecomesTextNotABoolean) {
    // A literal is a pointer, and C++ ranks the built-in conversion from pointer to bool above the
    // one to std::string. Under plain overload rules the text could therefore end up as true.
    const AnalyticsValue value = "returnedFromMinimized";
    EXPECT_TRUE(std::holds_alternative<std::string>(value));
}

// A manager with two recording loggers (one on an inactive child) in a headless engine.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        tessel::RegisterGameComponents();
        // The journal is static and shared by the loggers, so entries of an earlier test would
        // otherwise still be there.
        RecordingLogger::Journal().clear();
        engine::Node* root = engine::Node::Create("AnalyticsManager");
        m_manager = root->AddComponent<AnalyticsManager>();
        m_first = engine::Node::Create("First", root)->AddComponent<RecordingLogger>();
        m_first->tag = "first";
        engine::Node* hidden = engine::Node::Create("Second", root);
        m_second = hidden->AddComponent<RecordingLogger>();
        m_second->tag = "second";
        // Inactive before Init runs, to show that loggers on inactive nodes are found and started
        // as well.
        hidden->SetActive(false);
    }
    ~AnalyticsTest() override { engine::services::Install({}); }

    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, test_support::FreshDataDir("analytics")}};
    AnalyticsManager* m_manager = nullptr;
    RecordingLogger* m_first = nullptr;
    RecordingLogger* m_second = nullptr;
};

TEST_F(AnalyticsTest, InitStartsEveryLoggerThenTracksThenTellsTheGame) {
    int raised = 0;
    // Tracking must already be on when the event is raised, because listeners report their first
    // events from inside it.
    const auto token = AnalyticsManager::OnInitialized.Subscribe([&] {
        ++raised;
        EXPECT_TRUE(m_manager->tracking());
    });
    EXPECT_FALSE(m_manager->tracking());
    m_manager->ReportEvent("early");  // before Init: lost, not queued
    m_manager->Init();
    AnalyticsManager::OnInitialized.Unsubscribe(token);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(m_manager->Loggers().size(), 2u);
    // Both loggers in the order of their nodes, each started once.
    EXPECT_EQ(RecordingLogger::Journal(), (std::vector<std::string>{"first:Init", "second:Init"}));
    EXPECT_TRUE(m_first->reports.empty());
}

TEST_F(AnalyticsTest, EventsAreStampedAndReachEveryLoggerInOrder) {
    m_manager->Init();
    // A fixed time lets the stamp be compared for equality with the clock below.
    m_headless.GetClock().Set(*engine::DateTime::FromCivil(2026, 5, 17, 9, 30, 0));
    m_manager->ReportEvent(
        "levelStarted",
        AnalyticsParameters{{"mode", std::string("basic")}, {"level", 3}, {"tutorial", false}});
    ASSERT_EQ(m_first->reports.size(), 1u);
    const auto& report = m_first->reports[0];
    EXPECT_EQ(report.userID, AnalyticsManager::userID());
    EXPECT_EQ(report.sessionID, AnalyticsManager::sessionID());
    EXPECT_EQ(report.timestamp, engine::Clock::UtcNow());
    ASSERT_EQ(report.parameters.size(), 3u);
    EXPECT_EQ(report.parameters[1].first, "level");
    // A plain integer is kept as a 32-bit value; wider ones have a kind of their own.
    EXPECT_EQ(std::get<int32_t>(report.parameters[1].second), 3);
    // The last entry belongs to the second logger, so the first had its turn before it.
    EXPECT_EQ(RecordingLogger::Journal().back(), "second:levelStarted");
}

TEST_F(AnalyticsTest, ShortFormsKeepTheOrderTheReporterGave) {
    m_manager->Init();
    // The short forms take names and values in turn. The names run against the alphabet on
    // purpose: a sorted container in between would change the order and fail the comparison.
    m_manager->ReportEvent("one", "a", 1);
    m_manager->ReportEvent("two", "b", 2.5f, "a", "x");
    m_manager->ReportEvent("three", "c", true, "b", int64_t{7}, "a", 0.25);
    const std::vector<std::vector<std::string>> keys = {{"a"}, {"b", "a"}, {"c", "b", "a"}};
    ASSERT_EQ(m_first->reports.size(), 3u);
    for (size_t i = 0; i < keys.size(); ++i) {
        std::vector<std::string> got;
        for (const auto& [key, value] : m_first->reports[i].parameters)
            got.push_back(key);
        EXPECT_EQ(got, keys[i]) << m_first->reports[i].eventID;
    }
    EXPECT_EQ(std::get<std::string>(m_first->reports[1].parameters[1].second), "x");
}

TEST_F(AnalyticsTest, ScreensAndPopupsReportThroughTheManagerOnceItIsReady) {
    tessel::UiReports::ReportEvent("screenShown", {{"name", "splash"}});  // nobody listens yet
    m_manager->Init();
    tessel::UiReports::ReportEvent("buttonClicked", {{"popup", "settings"}, {"button", "Close"}});
    // Only the click arrives. The splash report came before Init had connected the manager to the
    // screens' reports.
    ASSERT_EQ(m_first->reports.size(), 1u);
    const auto& report = m_first->reports[0];
    EXPECT_EQ(report.eventID, "buttonClicked");
    ASSERT_EQ(report.parameters.size(), 2u);
    EXPECT_EQ(report.parameters[0].first, "popup");
    EXPECT_EQ(std::get<std::string>(report.parameters[1].second), "Close");
}

TEST_F(AnalyticsTest, NothingReachesTheLoggersWhileTrackingIsOff) {
    m_manager->Init();
    m_manager->tracking(false);
    m_manager->ReportEvent("lost");
    // Turning tracking back on does not bring back the event reported in between.
    m_manager->tracking(true);
    m_manager->ReportEvent("kept");
    ASSERT_EQ(m_first->reports.size(), 1u);
    EXPECT_EQ(m_first->reports[0].eventID, "kept");
}

TEST_F(AnalyticsTest, QuittingTerminatesEveryLogger) {
    m_manager->Init();
    // Drops the Init entries so that only what quitting causes is compared.
    RecordingLogger::Journal().clear();
    m_headless.RequestQuit();
    m_headless.Step();
    EXPECT_EQ(RecordingLogger::Journal(),
              (std::vector<std::string>{"first:Terminate", "second:Terminate"}));
}

TEST_F(AnalyticsTest, GameReportsTheSessionStartOnceAnalyticsIsReady) {
    engine::Node* game = engine::Node::Create("Game");
    // Game has to exist before Init, since it reports the session start in answer to
    // OnInitialized.
    game->AddComponent<tessel::Game>();
    m_manager->Init();
    ASSERT_EQ(m_first->reports.size(), 1u);
    const auto& report = m_first->reports[0];
    EXPECT_EQ(report.eventID, "sessionStarted");
    const std::pair<const char*, std::string> expected[] = {
        {"appVersion", engine::Application::Version()},
        {"deviceModel", engine::Application::DeviceModel()},
        {"operatingSystem", engine::Application::OperatingSystem()}};
    ASSERT_EQ(report.parameters.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(report.parameters[i].first, expected[i].first);
        EXPECT_EQ(std::get<std::string>(report.parameters[i].second), expected[i].second);
    }
    // An inactive Game listens no more.
    game->SetActive(false);
    // Raised by hand a second time: an active Game would report another session start and make the
    // count 2.
    AnalyticsManager::OnInitialized.Raise();
    EXPECT_EQ(m_first->reports.size(), 1u);
}

// The logger that forwards to the analytics service.
class ServiceLoggerTest : public ::testing::Test {
protected:
    ServiceLoggerTest() {
        // The service is in place before a test calls Init, which is when the forwarding logger
        // checks whether it is available.
        engine::services::Install({.analytics = &m_service});
        engine::Node* root = engine::Node::Create("AnalyticsManager");
        m_manager = root->AddComponent<AnalyticsManager>();
        engine::Node::Create("Service", root)->AddComponent<tessel::AnalyticsServiceLogger>();
    }
    // Removes the pointer to m_service before that member is destroyed.
    ~ServiceLoggerTest() override { engine::services::Install({}); }

    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, test_support::FreshDataDir("analytics")}};
    FakeAnalyticsService m_service;
    AnalyticsManager* m_manager = nullptr;
    engine::LogCapture m_log;
};

// The service knows text, double and 64-bit integer. Booleans turn into the words True and False,
// both floating-point kinds into double, both integer kinds into int64_t.
TEST_F(ServiceLoggerTest, ConvertsEachValueToTheServicesThreeKinds) {
    m_manager->Init();
    m_manager->ReportEvent("values", AnalyticsParameters{{"flag", true},
                                                         {"off", false},
                                                         {"half", 1.5f},
                                                         {"ratio", 0.25},
                                                         {"count", 3},
                                                         {"big", int64_t{1} << 40},
                                                         {"name", std::string("basic")}});
    ASSERT_EQ(m_service.logged.size(), 1u);
    const auto& p = m_service.logged[0].parameters;
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(std::get<std::string>(p[0].value), "True");
    EXPECT_EQ(std::get<std::string>(p[1].value), "False");
    // 1.5 is exact in binary, so widening it from float to double allows a comparison for
    // equality.
    EXPECT_EQ(std::get<double>(p[2].value), 1.5);
    EXPECT_EQ(std::get<double>(p[3].value), 0.25);
    EXPECT_EQ(std::get<int64_t>(p[4].value), 3);
    EXPECT_EQ(std::get<int64_t>(p[5].value), int64_t{1} << 40);
    EXPECT_EQ(std::get<std::string>(p[6].value), "basic");
    EXPECT_EQ(p[6].name, "name");
    EXPECT_EQ(m_service.logged[0].userID, AnalyticsManager::userID());
    EXPECT_EQ(m_service.logged[0].sessionID, AnalyticsManager::sessionID());
}

TEST_F(ServiceLoggerTest, AnEventWithoutParametersIsLoggedByNameAlone) {
    m_manager->Init();
    m_manager->ReportEvent("bare");
    ASSERT_EQ(m_service.logged.size(), 1u);
    // An empty parameter list goes through the service's call that takes only a name.
    EXPECT_FALSE(m_service.logged[0].withParameters);
}

TEST_F(ServiceLoggerTest, AMissingValueLosesOnlyThatEventWithAWarning) {
    m_manager->Init();
    // An AnalyticsValue without content cannot be converted. The logger gives up that event with a
    // warning that names it and carries on with the next.
    m_manager->ReportEvent("broken", "id", AnalyticsValue{});
    m_manager->ReportEvent("fine", "id", "abc");
    EXPECT_TRUE(
        m_log.Contains(engine::LogLevel::WARNING, "Failed to log analytic event 'broken' ("));
    ASSERT_EQ(m_service.logged.size(), 1u);
    EXPECT_EQ(m_service.logged[0].name, "fine");
}

TEST_F(ServiceLoggerTest, AnUnavailableServiceIsReportedOnceAndGetsNothing) {
    m_service.status = 2;
    m_manager->Init();
    m_manager->ReportEvent("a");
    m_manager->ReportEvent("b");
    // The error belongs to the availability check made once at Init, so two lost events still
    // leave one message.
    EXPECT_EQ(m_log.Count(engine::LogLevel::ERROR), 1u);
    EXPECT_TRUE(m_log.Contains(engine::LogLevel::ERROR, "status 2"));
    EXPECT_TRUE(m_service.logged.empty());
}

TEST_F(ServiceLoggerTest, EventsBeforeTheCheckHasPassedAreDropped) {
    // The fake holds back its answer until FinishCheck, so Init returns while the logger does not
    // yet know whether it may send.
    m_service.deferCheck = true;
    m_manager->Init();
    m_manager->ReportEvent("before");
    m_service.FinishCheck();
    m_manager->ReportEvent("after");
    // The earlier event is not sent later, once the check has passed.
    ASSERT_EQ(m_service.logged.size(), 1u);
    EXPECT_EQ(m_service.logged[0].name, "after");
}

TEST_F(ServiceLoggerTest, WithoutAServiceEventsStayInTheGame) {
    // Takes away the service the fixture installed, before Init can look for it. Having none is a
    // normal state: no error is logged, and the removed fake is never asked for a check.
    engine::services::Install({});
    m_manager->Init();
    m_manager->ReportEvent("nowhere");
    EXPECT_EQ(m_log.Count(engine::LogLevel::ERROR), 0u);
    EXPECT_EQ(m_service.checks, 0);
}

}  // namespace
