/*
 * Stands in for the analytics and mediation services and for an analytics logger, so that tests
 * can see what the game asked of them and decide how they answer. Calls from the game are counted
 * or copied into public fields. Answers come from fields the test sets, and results that arrive
 * later, such as a finished advertisement, are sent when the test calls the matching method.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/FrontEnd.h"
#include "services/AnalyticsLoggerBase.h"

namespace servicetest {

// An analytics service that keeps what it is told. Its dependency check answers `status`, at
// once or, with `deferCheck`, when the test calls FinishCheck.
class FakeAnalyticsService : public engine::services::IAnalyticsService {
public:
    // The identifiers are those in force when the event was logged, so a later SetIdentifiers
    // leaves earlier entries as they were. The flag tells the two LogEvent overloads apart, even
    // when the parameter list is empty.
    struct Logged {
        std::string name;
        bool withParameters = false;
        std::vector<engine::services::AnalyticsParameter> parameters;
        std::string userID, sessionID;
    };

    void CheckDependenciesAsync(std::function<void(int)> done) override {
        ++checks;
        if (deferCheck) {
            // Holds a single callback: a further deferred check replaces one that has not been
            // finished.
            m_pending = std::move(done);
        } else {
            done(status);
        }
    }
    void FinishCheck() {
        // Without a waiting check this does nothing. The status is read now, so a test may change
        // it after the check has begun.
        if (m_pending) m_pending(status);
        m_pending = nullptr;
    }
    void SetIdentifiers(const std::string& user, const std::string& session) override {
        m_user = user;
        m_session = session;
    }
    void LogEvent(std::string_view name) override {
        logged.push_back({std::string(name), false, {}, m_user, m_session});
    }
    void LogEvent(std::string_view name,
                  std::span<const engine::services::AnalyticsParameter> parameters) override {
        // A span owns nothing, so its items are copied to outlive the call.
        logged.push_back(
            {std::string(name), true, {parameters.begin(), parameters.end()}, m_user, m_session});
    }

    int status = 0;
    bool deferCheck = false;
    int checks = 0;
    std::vector<Logged> logged;

private:
    std::function<void(int)> m_pending;
    std::string m_user, m_session;
};

// A logger component that keeps every call, in order, in one shared journal.
class RecordingLogger : public tessel::AnalyticsLoggerBase {
public:
    struct Report {
        std::string userID, sessionID;
        engine::DateTime timestamp;
        std::string eventID;
        tessel::AnalyticsParameters parameters;
    };
    // Shared by every logger and kept for the life of the process, so entries from an earlier test
    // remain until the journal is cleared.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    void Init() override { Journal().push_back(tag + ":Init"); }
    void Terminate() override { Journal().push_back(tag + ":Terminate"); }
    void ReportEvent(const std::string& userID, const std::string& sessionID,
                     engine::DateTime timestamp, const std::string& eventID,
                     const tessel::AnalyticsParameters& parameters) override {
        Journal().push_back(tag + ":" + eventID);
        reports.push_back({userID, sessionID, timestamp, eventID, parameters});
    }

    // Tells several loggers apart in the journal: with the tag "a", Init adds "a:Init".
    std::string tag = "logger";
    std::vector<Report> reports;
};

// A mediation service whose readiness the test sets and whose advertisements end when the test
// says so.
class FakeMediationService : public engine::services::IMediationService {
public:
    void ShowBanner() override { ++banners; }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitials; }
    bool IsRewardedVideoReady() override {
        // Counts the question whatever the answer, so tests can tell whether the game asked at
        // all.
        ++rewardedQuestions;
        return rewardedReady;
    }
    void ShowRewardedVideo() override { ++rewardedVideos; }
    void SetConsent(bool granted) override { consent = granted; }

    void FinishInterstitial() {
        // Raises the event whether or not an interstitial was shown; keeping the order is up to
        // the test.
        OnInterstitialCompleted.Raise(engine::services::AdNetwork::HOUSE_ADS, {"i1"});
    }
    void CompleteVideo() {
        OnRewardedVideoCompleted.Raise(engine::services::AdNetwork::HOUSE_ADS, {"v1"});
    }
    void SkipVideo() { OnRewardedVideoSkipped.Raise(engine::services::AdNetwork::UNKNOWN, {"v2"}); }

    bool interstitialReady = true;
    bool rewardedReady = true;
    bool consent = false;
    int banners = 0, interstitials = 0, rewardedVideos = 0, rewardedQuestions = 0;
};

}  // namespace servicetest
