#pragma once

// The contract between the engine and a front end. A front end (SDL window, headless test
// driver, browser page) implements these interfaces and hands them to the engine in one
// FrontEnd record; the engine calls nothing of the operating system except through them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Math.h"

namespace engine {

class DrawList;
struct InputFrame;

// Calendar time. The system clock by default; headless runs advance a simulated one.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() = 0;
    virtual int64_t LocalUtcOffsetSeconds() = 0;
};

// Files of the operating system. Paths are plain UTF-8 paths; nothing here runs a shell.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
    // For files handed in from outside (a level file named on the command line): only a regular
    // file of at most `maxBytes` is read, so a pipe or a device can neither block nor flood the
    // game. Nothing, with the reason in `reason`, otherwise.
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

// Where this frame's keys, pointer and text come from.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Fills the frame's input; returns false when the user asked to close the window.
    virtual bool Poll(InputFrame& frame) = 0;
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
// The SDL front end mixes real channels; the headless one runs a clock-driven simulation.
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

// Consumes the draw list once per frame, after every component has run.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Present(const DrawList& list) = 0;
};

// Everything a front end provides. Pointers are borrowed: the front end owns each object and
// keeps it alive while the engine runs. Only `renderer` and `input` may be null (no drawing, no
// input); the rest are always set.
struct FrontEnd {
    IRenderer* renderer = nullptr;
    IInputSource* input = nullptr;
    ITextMetrics* text = nullptr;
    IAudioBackend* audio = nullptr;
    IWallClock* clock = nullptr;
    IFileSystem* files = nullptr;
    IPlatform* platform = nullptr;
    std::string resourceRoot;  // folder holding JSON/, Prefabs/, Scenes/, Atlases/, Sound/
};

}  // namespace engine
