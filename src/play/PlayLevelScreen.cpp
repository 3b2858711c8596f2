#include "play/PlayLevelScreen.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "audio/SoundEffectManager.h"
#include "data/Config.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "level/LevelCheck.h"
#include "play/AutoSolver.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/PlayServices.h"
#include "play/Tutorial.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
std::optional<PlayLevelScreen::Options>& Pending() {
    static std::optional<PlayLevelScreen::Options> options;
    return options;
}
}  // namespace

std::optional<LevelProperties> PlayLevelScreen::ReadLevelFile(const std::string& path,
                                                              std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "'" + path + "' is a folder, not a level file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the level file '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "cannot read the level file '" + path + "'";
        return std::nullopt;
    }
    std::string reason;
    auto level = LevelProperties::TryParse(text.str(), &reason);
    if (!level) {
        error = "the level file '" + path + "' is not a level: " + reason;
        return std::nullopt;
    }
    const BoardProperties& board = level->GetBoard();
    std::vector<std::string> faults = LevelCheck::Faults(*level);
    if (board.GetWidth() > Board::MAX_WIDTH || board.GetHeight() > Board::MAX_HEIGHT) {
        faults.insert(
            faults.begin(),
            Format("The board is {0} x {1} cells; the play board holds at most {2} x {3}",
                   board.GetWidth(), board.GetHeight(), Board::MAX_WIDTH, Board::MAX_HEIGHT));
    }
    if (!faults.empty()) {
        error = "the pieces of the level in '" + path + "' cannot cover its board:";
        for (const std::string& fault : faults)
            error += "\n  " + fault;
        return std::nullopt;
    }
    return level;
}

void PlayLevelScreen::Configure(Options options) {
    Pending() = std::move(options);
}

const std::optional<PlayLevelScreen::Options>& PlayLevelScreen::Configured() {
    return Pending();
}

void PlayLevelScreen::Start() {
    if (Pending()) m_options = *Pending();
    // A designer's tool: the player's profile is neither read nor written here.
    PlayServices::Hooks hooks;
    hooks.saveProfile = [] {};
    hooks.hintsLeft = [] { return 0; };
    hooks.takeHint = [] {};
    hooks.currentMode = [mode = m_options.mode] { return mode; };
    PlayServices::SetHooks(std::move(hooks));

    // The game's settings, as the start-up would have read them (the hint button's timing, the
    // sounds' volumes).
    Config::instance().Load(Config::RESOURCE);
    // The sounds of play, when the scene brings their manager.
    if (SoundEffectManager::instance && !SoundEffectManager::instance->initialized())
        SoundEffectManager::instance->Init();

    Utils::BindComponent(m_level, "Level", GetNode());
    if (!m_level) m_level = engine::Node::Create("Level", GetNode())->AddComponent<Level>();
    m_level->Init();

    engine::Button* reset = nullptr;
    engine::Button* hint = nullptr;
    Utils::BindComponent(reset, "ResetButton", GetNode());
    Utils::BindComponent(hint, "HintButton", GetNode());
    if (reset) reset->OnClick.Subscribe([this] { m_level->Reset(); });
    if (hint) hint->OnClick.Subscribe([this] { m_level->ShowHint(true, true); });

    m_completeToken = Level::OnComplete.Subscribe([this](Level* level, bool) {
        if (level == m_level) m_restartPending = true;
    });

    if (m_options.autosolve) {
        m_solver = GetNode()->AddComponent<AutoSolver>();
        m_solver->SetLevel(m_level);
        m_solver->SetQuitWhenDone(m_options.quitWhenSolved);
    }
    StartLevel();
}

void PlayLevelScreen::Update() {
    // Started again a frame after the completion, so every listener of it has run first.
    if (!m_restartPending) return;
    m_restartPending = false;
    if (m_solver && m_solver->result() != AutoSolver::Result::RUNNING) return;
    StartLevel();
}

void PlayLevelScreen::StartLevel() {
    UnloadTutorial();
    m_level->Load(m_options.level, false);
    ++m_timesStarted;
    LoadTutorial();
}

void PlayLevelScreen::LoadTutorial() {
    const std::string& path = m_options.level.GetTutorial();
    if (path.empty()) return;
    engine::Node* parent = m_level->GetNode()->GetParent();
    m_tutorial = Tutorial::Load(path, parent, m_level);
    if (!m_tutorial) engine::Log::Warning("The tutorial '" + path + "' could not be loaded");
}

void PlayLevelScreen::UnloadTutorial() {
    if (!m_tutorial) return;
    m_tutorial->GetNode()->SetActive(false);
    engine::Node::Destroy(m_tutorial->GetNode());
    m_tutorial = nullptr;
}

void PlayLevelScreen::OnDestroy() {
    Level::OnComplete.Unsubscribe(&m_completeToken);
    PlayServices::ClearHooks();
}

}  // namespace tessel
