#pragma once

#include "progress/LevelManager.h"

namespace generator_test {

// A level manager in the given mode for as long as it lives; the generator reads the mode
// through it.
class ModeScope {
public:
    explicit ModeScope(tessel::LevelManager::Mode mode) { m_manager.SetMode(mode); }

private:
    tessel::LevelManager m_manager;
};

}  // namespace generator_test
