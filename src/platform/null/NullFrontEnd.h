#pragma once

// The front end a new port starts from: copy this folder, rename it, and replace one part at a
// time with the platform's own. Each part answers every call safely; what it cannot do says
// "not available" in the log, once per call, so the port's author sees what is still missing.
// Out of the box the game boots on it: it reads its resources and keeps time through the
// standard library, but draws, plays and saves nothing.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrontEnd.h"

namespace platform {

// Remembers which calls already said they are not available.
class NullNotices {
public:
    // Logs "<call> not available" the first time `call` asks.
    void NotAvailable(std::string_view call);
    const std::set<std::string, std::less<>>& Said() const { return m_said; }

private:
    std::set<std::string, std::less<>> m_said;
};

// Counts frames; draws nothing.
class NullRenderer final : public engine::IRenderer {
public:
    explicit NullRenderer(NullNotices& notices) : m_notices(notices) {}
    void Present(const engine::DrawList& list) override;
    int Frames() const { return m_frames; }

private:
    NullNotices& m_notices;
    int m_frames = 0;
};

// No keys, no pointer; never asks to close.
class NullInput final : public engine::IInputSource {
public:
    explicit NullInput(NullNotices& notices) : m_notices(notices) {}
    bool Poll(engine::InputFrame& frame) override;

private:
    NullNotices& m_notices;
};

// Estimates from the size alone, so labels still lay out.
class NullTextMetrics final : public engine::ITextMetrics {
public:
    explicit NullTextMetrics(NullNotices& notices) : m_notices(notices) {}
    float Advance(std::string_view font, float size, char32_t codepoint) override;
    float LineHeight(std::string_view font, float size) override;
    float Ascent(std::string_view font, float size) override;

private:
    NullNotices& m_notices;
};

// Silence: no clip loads, no voice plays.
class NullAudio final : public engine::IAudioBackend {
public:
    explicit NullAudio(NullNotices& notices) : m_notices(notices) {}
    int LoadClip(const std::string& file) override;
    float ClipLength(int clip) override;
    int Play(int clip, float volume, float pitch, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void Update(float deltaTime) override;

private:
    NullNotices& m_notices;
};

// The system clock; the local time zone is not known, so local time is universal time.
class NullClock final : public engine::IWallClock {
public:
    explicit NullClock(NullNotices& notices) : m_notices(notices) {}
    engine::DateTime UtcNow() override;
    int64_t LocalUtcOffsetSeconds() override;

private:
    NullNotices& m_notices;
};

// Reads and lists files inside the resource folder only; writes and renames nothing.
class NullFileSystem final : public engine::IFileSystem {
public:
    NullFileSystem(NullNotices& notices, std::string root)
        : m_notices(notices), m_root(std::move(root)) {}
    std::optional<std::string> ReadFile(const std::string& path) override;
    std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes,
                                               std::string& reason) override;
    bool WriteFile(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override;
    bool RemoveFile(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool CreateDirectories(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& folder) override;

private:
    bool Inside(const std::string& path) const;

    NullNotices& m_notices;
    std::string m_root;
};

// A device with no name, no data folder and nothing it can open or start.
class NullPlatform final : public engine::IPlatform {
public:
    explicit NullPlatform(NullNotices& notices) : m_notices(notices) {}
    std::string PersistentDataPath() override;
    std::string Version() override;
    std::string DeviceModel() override;
    std::string OperatingSystem() override;
    std::string SystemLanguage() override;
    std::string DeviceUniqueIdentifier() override;
    bool OpenURL(const std::string& url) override;
    bool StartProgram(const std::string& path, const std::vector<std::string>& args) override;
    void MemoryCleanup() override;
    bool HoldDataLock() override;

private:
    NullNotices& m_notices;
};

// All seven parts, owned here; Contract() is the record to hand to engine::Engine, valid while
// this object lives. The outside services are separate: a port installs its own with
// engine::services::Install, and without any the game carries on with none.
class NullFrontEnd {
public:
    explicit NullFrontEnd(std::string resourceRoot);
    NullFrontEnd(const NullFrontEnd&) = delete;
    NullFrontEnd& operator=(const NullFrontEnd&) = delete;

    engine::FrontEnd Contract();
    // The calls that said "not available" so far.
    const std::set<std::string, std::less<>>& Unavailable() const { return m_notices.Said(); }
    int PresentedFrames() const { return m_renderer.Frames(); }

private:
    std::string m_resourceRoot;
    NullNotices m_notices;
    NullRenderer m_renderer{m_notices};
    NullInput m_input{m_notices};
    NullTextMetrics m_text{m_notices};
    NullAudio m_audio{m_notices};
    NullClock m_clock{m_notices};
    NullFileSystem m_files{m_notices, m_resourceRoot};
    NullPlatform m_platform{m_notices};
};

}  // namespace platform
