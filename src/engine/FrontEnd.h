#pragma once

// Everything the engine and the game need from what runs them, in one place.
//
// Part one is the front end: an SDL window, the headless test driver, a browser page, or the
// null front end a new port starts from (platform/null). It implements the seven interfaces
// below and hands them to the engine once, in a FrontEnd record; the engine calls nothing of the
// operating system except through them.
//
// Part two is the outside services (advertising, analytics, reminders, install attribution). The
// launcher, or a test, installs them once with services::Install; the game reaches them only
// through these interfaces.
//
// Ownership, once for all: every pointer here is borrowed. Whoever hands an object over owns it
// and keeps it alive until it is taken back (the engine gone, the services installed anew).
// Arguments are only read during the call unless a comment says otherwise.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

class DrawList;
struct InputFrame;

// ---- Part one: the front end ------------------------------------------------------------------

// Draws the frame. Called once per frame, after every component has run; `list` is the engine's
// and lives only for the call. Pictures arrive by atlas and name: procedural ones are drawn from
// their atlas definitions, which platform/common/PictureRasteriser turns into pixels for any
// renderer that draws bitmaps (it asks the front end's fonts for glyph shapes).
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Present(const DrawList& list) = 0;
};

// Sizes of text, so labels can lay themselves out. Fonts are the logical faces "Text", "Title"
// and "Icons"; sizes and results are in canvas units. The headless front end answers with fixed,
// font-independent numbers so tests lay out the same everywhere.
class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    virtual float Advance(std::string_view font, float size, char32_t codepoint) = 0;
    virtual float LineHeight(std::string_view font, float size) = 0;
    virtual float Ascent(std::string_view font, float size) = 0;  // baseline below the line top
};

// Sound playback. Clips are files found through the resources; voices are playing instances.
// Handles are plain numbers the backend owns; a bad handle is answered safely, never trusted.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // A clip handle (>= 0), or -1 when the file is missing or unreadable. Loading twice gives
    // the same handle.
    virtual int LoadClip(const std::string& file) = 0;
    virtual float ClipLength(int clip) = 0;  // seconds; 0 for a bad handle
    // A voice handle (>= 0), or -1 when nothing could play. Volume 0..1, pitch 1 = as recorded.
    virtual int Play(int clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;  // false once it ended, stopped, or for a bad handle
    // Called once per frame with the unscaled frame time.
    virtual void Update(float deltaTime) = 0;
};

// Calendar time. The system clock by default; headless runs advance a simulated one.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() = 0;
    virtual int64_t LocalUtcOffsetSeconds() = 0;
};

// Where this frame's keys, pointer and text come from.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Fills the engine's `frame` (borrowed for the call); false when the user asked to close.
    virtual bool Poll(InputFrame& frame) = 0;
};

// Files of the operating system. Paths are plain UTF-8 paths; nothing here runs a shell.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
    // For files handed in from outside (a level file named on the command line): only a regular
    // file of at most `maxBytes` is read, so a pipe or a device can neither block nor flood the
    // game. Nothing, with the reason in `reason` (the caller's), otherwise.
    virtual std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                                       std::string& reason) = 0;
    // Writes through a temporary file of its own that reaches the disk before a rename puts it
    // in place, so a crash, a power loss or a second writer never leaves half a file.
    virtual bool WriteFile(const std::string& path, std::string_view data) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Whether the name itself is a symbolic link (not followed). A file system without links
    // answers false.
    virtual bool IsSymbolicLink(const std::string& path) {
        (void)path;
        return false;
    }
    virtual bool RemoveFile(const std::string& path) = 0;
    // Gives a file or folder a new name (no file may have it yet); false when that failed.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool CreateDirectories(const std::string& path) = 0;
    // Names of the regular files directly in a folder (no paths), sorted; empty if none.
    virtual std::vector<std::string> ListFiles(const std::string& folder) = 0;
};

// Facts about the device and the few things the game asks the operating system to do.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual std::string PersistentDataPath() = 0;  // the player's data folder, created on demand
    virtual std::string Version() = 0;
    virtual std::string DeviceModel() = 0;
    virtual std::string OperatingSystem() = 0;
    virtual std::string SystemLanguage() = 0;  // English name, e.g. "English", "Spanish"
    virtual std::string DeviceUniqueIdentifier() = 0;
    // Both start the handler directly, never through a shell; false when that failed.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual bool StartProgram(const std::string& path, const std::vector<std::string>& args) = 0;
    virtual void MemoryCleanup() = 0;  // may do nothing
    // Claims the data folder for this process while it runs, so two copies of the game never
    // save over each other: true when held (at once, or already), false when another copy holds
    // it. The claim ends with the process, however it ends; asking again is cheap.
    virtual bool HoldDataLock() = 0;
    // A fresh 32-bit seed from the system's entropy, so each session draws its own random
    // sequence. The standard library's device source by default.
    virtual uint32_t EntropySeed();
    virtual PointerKind GetPointerKind() { return PointerKind::MOUSE; }
};

// Everything a front end provides, handed to the engine once (engine::Engine's constructor
// copies the record). Each object is the front end's and stays alive while the engine runs.
struct FrontEnd {
    IRenderer* renderer = nullptr;  // may be null: nothing is drawn
    IInputSource* input = nullptr;  // may be null: no input
    ITextMetrics* text = nullptr;   // this and the rest: always set
    IAudioBackend* audio = nullptr;
    IWallClock* clock = nullptr;
    IFileSystem* files = nullptr;
    IPlatform* platform = nullptr;
    std::string resourceRoot;  // folder holding JSON/, Prefabs/, Scenes/, Atlases/, Sound/
};

// ---- Part two: the outside services -----------------------------------------------------------

namespace services {

// Advertising mediation: banners, interstitials and rewarded videos. Each end event is raised
// once per advertisement, on the main thread. The events are the service's; a subscription is
// tied to its subscriber.

// The networks a mediation service may fill an advertisement from.
enum class AdNetwork { UNKNOWN, HOUSE_ADS };

// The enumerator's name ("HOUSE_ADS"), the form analytics reports.
inline std::string AdNetworkName(AdNetwork network) {
    return network == AdNetwork::HOUSE_ADS ? "HOUSE_ADS" : "UNKNOWN";
}

// Where an advertisement was configured to appear; only its text is used.
struct AdPlacement {
    std::string name;
    const std::string& ToString() const { return name; }
};

class IMediationService {
public:
    virtual ~IMediationService() = default;

    // Bottom of the screen, standard banner size; it stays.
    virtual void ShowBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void SetConsent(bool granted) = 0;  // the player's data-privacy consent
    // The network the service's settings fill each kind of advertisement from.
    virtual AdNetwork DefaultBannerNetwork() const { return AdNetwork::UNKNOWN; }
    virtual AdNetwork DefaultInterstitialNetwork() const { return AdNetwork::UNKNOWN; }
    virtual AdNetwork DefaultRewardedVideoNetwork() const { return AdNetwork::UNKNOWN; }

    // The placement is the service's, valid during the call.
    Event<AdNetwork, const AdPlacement&> OnInterstitialCompleted;
    Event<AdNetwork, const AdPlacement&> OnRewardedVideoCompleted;
    Event<AdNetwork, const AdPlacement&> OnRewardedVideoSkipped;
    // What the player saw and did, for install attribution.
    Event<> OnBannerLoaded;
    Event<> OnBannerClicked;
    Event<> OnInterstitialOpened;
    Event<> OnInterstitialClicked;
    Event<> OnRewardedVideoStarted;
    Event<> OnRewardedVideoClicked;
    Event<> OnRewardedVideoRewarded;
};

// Analytics: named usage events with typed values.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // Checks that the service can run and reports a status to `done` (0 = available); the
    // service keeps `done` until it calls it, at once or later, on any thread.
    virtual void CheckDependenciesAsync(std::function<void(int status)> done) = 0;
    // The user and session the following events belong to; the service stamps the time itself.
    virtual void SetIdentifiers(const std::string& userID, const std::string& sessionID) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name,
                          std::span<const AnalyticsParameter> parameters) = 0;
};

// Local notifications: one reminder scheduled some time ahead, repeating every day, and an event
// when the player opens the game from one.
struct LocalNotification {
    std::string title;
    std::string body;
    std::string action;  // caption of the button that opens the game
};

class INotificationService {
public:
    virtual ~INotificationService() = default;

    // Raised on the main thread, from Poll, with the reminder the player chose (the service's,
    // valid during the call).
    Event<const LocalNotification&> OnNotificationOpened;

    virtual bool initialized() const = 0;
    // Whether this device can remind the player at all; a browser page cannot once it is
    // closed, so there the game offers no reminder switch.
    virtual bool available() const { return true; }
    virtual void RemoveAllDeliveredNotifications() = 0;
    virtual void CancelAllPendingNotifications() = 0;
    // Shows a copy of `notification` after `delaySeconds`, then every day while it stays
    // scheduled. May throw when the service cannot take it.
    virtual void ScheduleNotification(const LocalNotification& notification, double delaySeconds,
                                      bool repeatDaily) = 0;
    virtual void SetConsent(bool granted) = 0;
    // Called every frame on the main thread: shows what is due and raises what was chosen.
    virtual void Poll() = 0;
};

// Install attribution: named events with text values, in the order they were added.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void RecordEvent(std::string_view name, const AttributionValues& values) = 0;
};

// The services the running game talks to. Each may be null: the game then carries on without it
// (no advertisement is ever ready, no event leaves the game, no reminder is offered).
struct Table {
    IMediationService* mediation = nullptr;
    IAnalyticsService* analytics = nullptr;
    INotificationService* notifications = nullptr;
    IAttributionService* attribution = nullptr;
};

// The one way in: replaces the whole table (Install({}) takes every service away). The installer
// keeps each service alive until it installs anew; a new launch starts with none, so a test
// that forgot to take its services away leaves no borrowed pointer behind. Main thread only.
void Install(const Table& table);
// What is installed now.
const Table& Installed();

}  // namespace services

}  // namespace engine
