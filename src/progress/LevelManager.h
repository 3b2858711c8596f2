#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "startup/ManagerBase.h"

namespace tessel {

// Knows every world of every mode, which world and level is current, and how levels and worlds
// unlock. This first form holds only the current mode, which pieces and the level generator
// read for their rotation rules.
class LevelManager : public ManagerBase {
public:
    enum class Mode { BASIC = 0, PREMIUM = 1, ROTATION = 2, DAILY = 3 };

    // The one manager; set when it is created, cleared when it is freed.
    static LevelManager* instance;

    LevelManager();
    ~LevelManager() override;

    void Init() override;

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode) { m_mode = mode; }

    // The current mode of the level manager, or BASIC when there is none (tools without a scene).
    static Mode CurrentMode() { return instance ? instance->m_mode : Mode::BASIC; }

    // "basic", "premium", "rotation", "daily": the form written in the profile and in analytics.
    static std::string ModeName(Mode mode);
    // The mode named by its lower-case or enumerator name; none for anything else.
    static std::optional<Mode> TryParseMode(std::string_view text);

private:
    Mode m_mode = Mode::BASIC;
};

}  // namespace tessel
