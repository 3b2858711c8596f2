/*
 * Answers the engine's calls with harmless fixed results, apart from reading the system clock and
 * the files under the resource root. Contract gathers the parts into one record of pointers, and
 * the parts share a single NullNotices. A call that reports itself goes through that object, which
 * logs each distinct text once however often the engine asks. Failure is told through the return
 * value: false, -1, an empty string or no value.
 */
#include "platform/null/NullFrontEnd.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace platform {

void NullNotices::NotAvailable(std::string_view call) {
    // The set refuses a text it already holds, so a call made in every frame logs one line. The
    // text itself is the key: two different wordings count as two notices.
    if (!m_said.emplace(call).second) return;
    engine::Log::Warning(std::string(call) + " not available");
}

// ---- drawing and input

void NullRenderer::Present(const engine::DrawList& list) {
    (void)list;
    m_notices.NotAvailable("Present");
    // Counted on every call, though the notice is logged only for the first.
    ++m_frames;
}

bool NullInput::Poll(engine::InputFrame& frame) {
    (void)frame;  // the engine hands in an empty frame; it stays empty
    m_notices.NotAvailable("Poll");
    // False would mean a request to quit, so true keeps the game running.
    return true;
}

// ---- text: about half an em a letter, as a monospaced face would measure

float NullTextMetrics::Advance(std::string_view font, float size, char32_t codepoint) {
    (void)font;
    m_notices.NotAvailable("Advance");
    // A line break takes no width; at size 20 any other character advances 10, whatever the font.
    return codepoint == U'\n' ? 0.0f : 0.5f * size;
}

float NullTextMetrics::LineHeight(std::string_view font, float size) {
    (void)font;
    m_notices.NotAvailable("LineHeight");
    // At size 20 a line is 24 high and the ascent below is 18, which leaves 6 under the baseline.
    return 1.2f * size;
}

float NullTextMetrics::Ascent(std::string_view font, float size) {
    (void)font;
    m_notices.NotAvailable("Ascent");
    return 0.9f * size;
}

// ---- sound

int NullAudio::LoadClip(const std::string& file) {
    (void)file;
    m_notices.NotAvailable("LoadClip");
    // The same invalid handle that Play returns; ClipLength answers 0 for it, as for any other.
    return -1;
}

float NullAudio::ClipLength(int clip) {
    (void)clip;
    return 0.0f;
}

int NullAudio::Play(int clip, float volume, float pitch, bool loop) {
    (void)clip, (void)volume, (void)pitch, (void)loop;
    m_notices.NotAvailable("Play");
    return -1;
}

// No voice ever plays, so every handle is a bad one and each call does nothing.
void NullAudio::SetVolume(int, float) {}
void NullAudio::SetPitch(int, float) {}
void NullAudio::Pause(int) {}
void NullAudio::Resume(int) {}
void NullAudio::Stop(int) {}
bool NullAudio::IsPlaying(int) {
    return false;
}
void NullAudio::Update(float) {}

// ---- time

engine::DateTime NullClock::UtcNow() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    // Ticks are tenths of a microsecond, hence the factor 10: one second is 1,000,000 microseconds
    // or 10,000,000 ticks, added to the ticks of the Unix epoch.
    return engine::DateTime(engine::DateTime::UnixEpoch().Ticks() + since.count() * 10,
                            engine::DateTime::Kind::UTC);
}

int64_t NullClock::LocalUtcOffsetSeconds() {
    m_notices.NotAvailable("LocalUtcOffsetSeconds");
    return 0;
}

// ---- files

bool NullFileSystem::Inside(const std::string& path) const {
    // The added slash keeps a sibling out: with root "/res", "/res/a.ogg" passes and "/res2/a.ogg"
    // does not. The root must therefore come without a trailing slash. Any ".." is refused, even
    // within a file name, and an empty root puts every path outside. The root folder itself does
    // not count as inside.
    return !m_root.empty() && path.starts_with(m_root + "/") &&
           path.find("..") == std::string::npos;
}

std::optional<std::string> NullFileSystem::ReadFile(const std::string& path) {
    if (!Inside(path)) {
        m_notices.NotAvailable("ReadFile outside the resources");
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened inside the root is an ordinary miss, so no notice is logged.
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file gives an empty string, which callers can tell from the missing value of a
    // failed read.
    return text.str();
}

std::optional<std::string> NullFileSystem::ReadRegularFile(const std::string& path, size_t maxBytes,
                                                           std::string& reason) {
    (void)path, (void)maxBytes;
    m_notices.NotAvailable("ReadRegularFile");
    reason = "reading outside files is not available";
    return std::nullopt;
}

bool NullFileSystem::WriteFile(const std::string& path, std::string_view data) {
    (void)path, (void)data;
    m_notices.NotAvailable("WriteFile");
    return false;
}

bool NullFileSystem::Exists(const std::string& path) {
    // Outside paths simply do not exist here; unlike ReadFile, this logs nothing.
    if (!Inside(path)) return false;
    return std::ifstream(path).good();
}

bool NullFileSystem::RemoveFile(const std::string& path) {
    (void)path;
    m_notices.NotAvailable("RemoveFile");
    return false;
}

bool NullFileSystem::Rename(const std::string& from, const std::string& to) {
    (void)from, (void)to;
    m_notices.NotAvailable("Rename");
    return false;
}

bool NullFileSystem::CreateDirectories(const std::string& path) {
    (void)path;
    m_notices.NotAvailable("CreateDirectories");
    return false;
}

std::vector<std::string> NullFileSystem::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    // Inside rejects the bare root, so it is allowed separately to let the top folder be listed.
    if (folder != m_root && !Inside(folder)) {
        m_notices.NotAvailable("ListFiles outside the resources");
        return names;
    }
    std::error_code ec;
    // With the error code, a folder that is missing or cannot be opened yields an empty list
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Bare names without the folder; subfolders are neither listed nor entered.
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// ---- the device

std::string NullPlatform::PersistentDataPath() {
    m_notices.NotAvailable("PersistentDataPath");
    // Empty means there is no data folder, in keeping with WriteFile and CreateDirectories, which
    // always fail.
    return {};
}

std::string NullPlatform::Version() {
    return "0";
}

std::string NullPlatform::DeviceModel() {
    return "unknown";
}

std::string NullPlatform::OperatingSystem() {
    return "unknown";
}

std::string NullPlatform::SystemLanguage() {
    m_notices.NotAvailable("SystemLanguage");
    return "English";
}

std::string NullPlatform::DeviceUniqueIdentifier() {
    m_notices.NotAvailable("DeviceUniqueIdentifier");
    // The same on every device, so it cannot tell two players apart.
    return "null-device";
}

bool NullPlatform::OpenURL(const std::string& url) {
    (void)url;
    m_notices.NotAvailable("OpenURL");
    return false;
}

bool NullPlatform::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    (void)path, (void)args;
    m_notices.NotAvailable("StartProgram");
    return false;
}

void NullPlatform::MemoryCleanup() {}

// Nothing is ever saved here, so there is nothing another copy could overwrite.
bool NullPlatform::HoldDataLock() {
    return true;
}

// ---- the record

NullFrontEnd::NullFrontEnd(std::string resourceRoot) : m_resourceRoot(std::move(resourceRoot)) {}

// The record points into this object and owns nothing; each call builds a fresh one with the same
// pointers.
engine::FrontEnd NullFrontEnd::Contract() {
    engine::FrontEnd frontEnd;
    frontEnd.renderer = &m_renderer;
    frontEnd.input = &m_input;
    frontEnd.text = &m_text;
    frontEnd.audio = &m_audio;
    frontEnd.clock = &m_clock;
    frontEnd.files = &m_files;
    frontEnd.platform = &m_platform;
    // m_files was built with this same root, so paths the engine forms from it pass the Inside
    // check.
    frontEnd.resourceRoot = m_resourceRoot;
    return frontEnd;
}

}  // namespace platform
