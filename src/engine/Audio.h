#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/FrontEnd.h"

namespace engine {

// Where audio sources send their sound: the front end's backend, installed by the engine. With
// none installed every clip fails to load and nothing plays.
class Audio {
public:
    static IAudioBackend& Backend();
    static bool HasBackend() { return s_installed != nullptr; }
    // Null removes the backend. Forgets every loaded clip: handles belong to one backend.
    static void Install(IAudioBackend* backend);

private:
    static inline IAudioBackend* s_installed = nullptr;
};

// A sound file loaded by the backend. Clips are shared and cached by resource path.
class AudioClip {
public:
    // "Sound/UI/Click" finds Sound/UI/Click.wav or .ogg under the resources; null (with a
    // warning) when there is no such file or the backend cannot read it.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    static void ClearCache();

    const std::string& Path() const { return m_path; }
    int Handle() const { return m_handle; }
    float Length() const { return m_length; }  // seconds

    AudioClip(std::string path, int handle, float length)
        : m_path(std::move(path)), m_handle(handle), m_length(length) {}

private:
    std::string m_path;
    int m_handle = -1;
    float m_length = 0.0f;
};

}  // namespace engine
