/*
 * Checks that services installed as one table are the ones the game sees, that a new table
 * replaces the old one whole, and that a reset of the singletons empties it. A bundle of fakes
 * supplies the pointers, and the checks compare addresses. The last test boots the real start
 * scene and looks for calls that reached the analytics fake.
 */
#include <gtest/gtest.h>

#include "ServiceDoubles.h"
#include "TestFolders.h"
#include "engine/FrontEnd.h"
#include "engine/Singletons.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "platform/headless/ScriptedNotificationService.h"
#include "services/Services.h"
#include "startup/InitializationManager.h"

namespace {

using servicetest::FakeAnalyticsService;

// Is never ready to show anything, so no advertisement gets in the way of the booted game.
class QuietMediation final : public engine::services::IMediationService {
public:
    void ShowBanner() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedVideoReady() override { return false; }
    void ShowRewardedVideo() override {}
    void SetConsent(bool) override {}
};

class KeptAttribution final : public engine::services::IAttributionService {
public:
    void RecordEvent(std::string_view, const engine::services::AttributionValues&) override {}
};

// Owns the services that the installed table points to, so it must outlive the installation.
struct Fakes {
    QuietMediation mediation;
    FakeAnalyticsService analytics;
    platform::ScriptedNotificationService notifications;
    KeptAttribution attribution;

    engine::services::Table All() {
        return {.mediation = &mediation,
                .analytics = &analytics,
                .notifications = &notifications,
                .attribution = &attribution};
    }
};

// What the game's door answers, as four pointers.
std::vector<const void*> SeenByTheGame() {
    // The order is mediation, analytics, notifications, attribution; the expected lists below rely
    // on it.
    return {tessel::Services::Mediation(), tessel::Services::Analytics(),
            tessel::Services::Notifications(), tessel::Services::Attribution()};
}

TEST(ServicesTable, OneInstallHandsOverEveryServiceAndReplacesTheWholeTable) {
    Fakes fakes;
    engine::services::Install(fakes.All());
    // Comparing addresses proves that these very objects were handed over, each in its own place.
    EXPECT_EQ(SeenByTheGame(),
              (std::vector<const void*>{&fakes.mediation, &fakes.analytics, &fakes.notifications,
                                        &fakes.attribution}));
    // A second install is a new table, not an addition to the last one.
    engine::services::Install({.analytics = &fakes.analytics});
    EXPECT_EQ(SeenByTheGame(),
              (std::vector<const void*>{nullptr, &fakes.analytics, nullptr, nullptr}));
    engine::services::Install({});
    EXPECT_EQ(SeenByTheGame(), (std::vector<const void*>(4, nullptr)));
}

TEST(ServicesTable, ANewLaunchStartsWithoutTheLastLaunchsServices) {
    Fakes fakes;
    engine::services::Install(fakes.All());
    // Clears the table without a second Install, as the four null pointers below show.
    engine::Singletons::ResetAll();
    EXPECT_EQ(SeenByTheGame(), (std::vector<const void*>(4, nullptr)));
}

// The shipped game started with the services installed in one call talks to those services.
TEST(ServicesTable, TheStartedGameReportsToTheInstalledAnalytics) {
    Fakes fakes;
    engine::services::Install(fakes.All());
    {
        // The inner block ends the front end while the fakes are still installed, so nothing that
        // runs as it closes meets an empty table.
        platform::Headless headless{
            {TESSEL_RESOURCES_DIR, test_support::FreshDataDir("services-table")}};
        tessel::Boot("Start");
        ASSERT_TRUE(headless.StepUntil([] {
            return tessel::InitializationManager::instance &&
                   tessel::InitializationManager::instance->done();
        }));
        // StepUntil stops as soon as start-up is done; ten more frames run before the log is
        // examined.
        headless.Step(10);
        EXPECT_GE(fakes.analytics.checks, 1);
        EXPECT_FALSE(fakes.analytics.logged.empty());
    }
    engine::services::Install({});
}

}  // namespace
