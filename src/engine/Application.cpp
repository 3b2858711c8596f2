/*
 * Answers questions about the device and hands requests to the operating system by forwarding to
 * the platform given to Install. Until one is installed, each call takes a fixed fallback instead,
 * such as "." for the data folder or a mouse for the pointer, so code can run without a front end.
 * Nothing is cached here, so a newly installed platform answers from the next call on.
 */
#include "engine/Application.h"

#include "engine/FrontEnd.h"
#include "engine/Log.h"

namespace engine {

std::string Application::PersistentDataPath() {
    return s_platform ? s_platform->PersistentDataPath() : ".";
}
std::string Application::Version() {
    return s_platform ? s_platform->Version() : "0";
}
std::string Application::DeviceModel() {
    return s_platform ? s_platform->DeviceModel() : "unknown";
}
std::string Application::OperatingSystem() {
    return s_platform ? s_platform->OperatingSystem() : "unknown";
}
PointerKind Application::GetPointerKind() {
    return s_platform ? s_platform->GetPointerKind() : PointerKind::MOUSE;
}

std::string Application::SystemLanguage() {
    return s_platform ? s_platform->SystemLanguage() : "Unknown";
}
std::string Application::DeviceUniqueIdentifier() {
    return s_platform ? s_platform->DeviceUniqueIdentifier() : "";
}

bool Application::OpenURL(const std::string& url) {
    if (!s_platform) return false;
    return s_platform->OpenURL(url);
}

bool Application::StartProgram(const std::string& path, const std::vector<std::string>& args) {
    if (!s_platform) return false;
    return s_platform->StartProgram(path, args);
}

// Unlike OpenURL and StartProgram, which report failure without a platform, this reports success.
bool Application::HoldDataLock() {
    return !s_platform || s_platform->HoldDataLock();
}

void Application::MemoryCleanup() {
    if (s_platform) s_platform->MemoryCleanup();
}

}  // namespace engine
