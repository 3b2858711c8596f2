#include "progress/LevelManager.h"

#include <array>

#include <cctype>

namespace tessel {

LevelManager* LevelManager::instance = nullptr;

namespace {
constexpr std::array<const char*, 4> MODE_NAMES = {"basic", "premium", "rotation", "daily"};
}

LevelManager::LevelManager() {
    instance = this;
}

LevelManager::~LevelManager() {
    if (instance == this) instance = nullptr;
}

void LevelManager::Init() {
    m_initialized = true;
}

std::string LevelManager::ModeName(Mode mode) {
    const auto index = static_cast<size_t>(mode);
    return index < MODE_NAMES.size() ? MODE_NAMES[index] : "basic";
}

std::optional<LevelManager::Mode> LevelManager::TryParseMode(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < MODE_NAMES.size(); ++i) {
        if (lower == MODE_NAMES[i]) return static_cast<Mode>(i);
    }
    return std::nullopt;
}

}  // namespace tessel
