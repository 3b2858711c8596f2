/*
 * Sends each usage event to all logger components below this manager's node. Init collects and
 * starts the loggers, turns tracking on and hooks the interface's reports into the same path, then
 * announces that it is ready. The shorter ReportEvent forms build a parameter list and pass it to
 * the general one. The user and session identifiers are made on first use and stay the same for
 * the rest of the run.
 */
#include "services/AnalyticsManager.h"

#include <random>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Node.h"
#include "ui/framework/UiReports.h"
#include "util/Base32.h"
#include "util/Format.h"

namespace tessel {

engine::Event<> AnalyticsManager::OnInitialized;

AnalyticsManager::AnalyticsManager() {
    if (!instance) instance = this;
}

AnalyticsManager::~AnalyticsManager() {
    // A manager that is not the registered one must leave the reporter alone, since it belongs to
    // the one that is.
    if (instance != this) return;
    instance = nullptr;
    UiReports::SetReporter(nullptr);
}

void AnalyticsManager::Init() {
    m_loggers = GetNode()->GetComponentsInChildren<AnalyticsLoggerBase>(true);
    for (AnalyticsLoggerBase* logger : m_loggers)
        logger->Init();
    m_tracking = true;
    m_initialized = true;
    // Screens and popups report what the player saw and tapped through here from now on.
    if (instance == this) {
        UiReports::SetReporter([](const std::string& eventID, const UiReports::Parameters& p) {
            // Goes through the static pointer and captures nothing, so the reporter never holds on
            // to a freed manager.
            if (!instance) return;
            AnalyticsParameters parameters;
            for (const auto& [key, value] : p)
                parameters.emplace_back(key, value);
            instance->ReportEvent(eventID, parameters);
        });
    }
    // Raised last, so a handler can report an event at once and have it reach the loggers.
    OnInitialized.Raise();
}

// Events before Init or with tracking off are dropped, not queued.
void AnalyticsManager::ReportEvent(const std::string& eventID,
                                   const AnalyticsParameters& parameters) {
    if (m_loggers.empty() || !m_tracking) return;
    // Read once, so all loggers get the same time for one event.
    const engine::DateTime now = engine::Clock::UtcNow();
    for (AnalyticsLoggerBase* logger : m_loggers)
        logger->ReportEvent(userID(), sessionID(), now, eventID, parameters);
}

void AnalyticsManager::ReportEvent(const std::string& eventID, const std::string& key,
                                   AnalyticsValue value) {
    ReportEvent(eventID, AnalyticsParameters{{key, std::move(value)}});
}

void AnalyticsManager::ReportEvent(const std::string& eventID, const std::string& key0,
                                   AnalyticsValue param0, const std::string& key1,
                                   AnalyticsValue param1) {
    ReportEvent(eventID, AnalyticsParameters{{key0, std::move(param0)}, {key1, std::move(param1)}});
}

void AnalyticsManager::ReportEvent(const std::string& eventID, const std::string& key0,
                                   AnalyticsValue param0, const std::string& key1,
                                   AnalyticsValue param1, const std::string& key2,
                                   AnalyticsValue param2) {
    ReportEvent(eventID, AnalyticsParameters{{key0, std::move(param0)},
                                             {key1, std::move(param1)},
                                             {key2, std::move(param2)}});
}

// Runs whether tracking is on or off, so loggers can finish in either case.
void AnalyticsManager::OnApplicationQuit() {
    for (AnalyticsLoggerBase* logger : m_loggers)
        logger->Terminate();
}

const std::string& AnalyticsManager::userID() {
    static const std::string id = MakeUserID(engine::Application::DeviceUniqueIdentifier());
    return id;
}

const std::string& AnalyticsManager::sessionID() {
    static const std::string id = MakeSessionID();
    return id;
}

// Keeps only the hexadecimal digits of the identifier, in lower case, so "AB-12" and "ab12" give
// the same result. The digits are paired into bytes and encoded as text, of which the first 12
// characters are used.
std::string AnalyticsManager::MakeUserID(std::string_view deviceIdentifier) {
    std::string hex;
    for (char c : deviceIdentifier) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'f')) hex.push_back(lower);
    }
    std::vector<uint8_t> bytes;
    // A digit left without a partner is ignored: "abc" yields the single byte 0xab. The filter
    // above ensures that stoi sees only valid digits.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    std::string text = Base32::FromBytes(bytes);
    // Short text is filled up with zeros, so 5 characters get 7 more. Without this, substr would
    // throw for a start beyond the end.
    if (text.size() < 12) text.append(12 - text.size(), '0');
    return Format("{0}-{1}-{2}", text.substr(0, 4), text.substr(4, 4), text.substr(8, 4));
}

std::string AnalyticsManager::MakeSessionID() {
    // Not the game's seeded generator: a session must not shift the levels it generates.
    std::random_device device;
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t word = device();
        for (int b = 0; b < 4; ++b)
            bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    // Only the upper bits of these two bytes are fixed and the rest stay random: 0xab becomes 0x4b
    // here, and 0xff becomes 0xbf in the next line.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // variant 1
    static const char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        // The index counts bytes of two digits each, so a dash before byte 4 follows 8 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
        id.push_back(HEX[bytes[i] >> 4]);
        id.push_back(HEX[bytes[i] & 0x0f]);
    }
    return id;
}

}  // namespace tessel
