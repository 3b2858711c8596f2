/*
 * Routes sound to the installed backend, or to a silent one when there is none, and caches loaded
 * clips by resource path without extension. AudioClip::Load resolves the file, asks the backend
 * for a handle and length, and stores the result under the cache's lock. The lock is held during
 * the backend calls, so a backend must not call back into Load or ClearCache from them.
 */
#include "engine/Audio.h"

#include <map>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Plays nothing; stands in while no front end gave a backend.
class SilentBackend final : public IAudioBackend {
public:
    int LoadClip(const std::string&) override { return -1; }
    float ClipLength(int) override { return 0.0f; }
    int Play(int, float, float, bool) override { return -1; }
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    bool IsPlaying(int) override { return false; }
    void Update(float) override {}
};

struct ClipCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

ClipCache& Clips() {
    static ClipCache cache;
    return cache;
}
}  // namespace

IAudioBackend& Audio::Backend() {
    static SilentBackend silent;
    return s_installed ? *s_installed : silent;
}

void Audio::Install(IAudioBackend* backend) {
    s_installed = backend;
    // Clips that sources still hold survive this through their shared pointers, with the old
    // backend's handle inside; only later loads get new handles.
    AudioClip::ClearCache();
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    static const std::vector<std::string> SOUND_EXTENSIONS = {".wav", ".ogg"};
    const std::string key = Resources::WithoutExtension(resourcePath);
    if (key.empty()) return nullptr;
    auto& cache = Clips();
    std::lock_guard lock(cache.mutex);
    // A hit may be a null pointer, left by an earlier load that failed; it is returned without
    // another try.
    if (auto it = cache.clips.find(key); it != cache.clips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (const auto file = Resources::Resolve(key, SOUND_EXTENSIONS)) {
        IAudioBackend& backend = Audio::Backend();
        const int handle = backend.LoadClip(*file);
        if (handle >= 0) {
            // A negative handle means failure. The silent backend returns -1 for every clip, so
            // the warning below is kept for a real backend.
            clip = std::make_shared<AudioClip>(key, handle, backend.ClipLength(handle));
        } else if (Audio::HasBackend()) {
            Log::Warning("Sound clip '" + key + "' could not be read");
        }
    } else {
        Log::Warning("Sound clip '" + key + "' not found");
    }
    cache.clips[key] = clip;  // failures are remembered too, so they warn once
    return clip;
}

void AudioClip::ClearCache() {
    auto& cache = Clips();
    std::lock_guard lock(cache.mutex);
    cache.clips.clear();
}

}  // namespace engine
