/*
 * Plays one configured level over and over, without touching the player's profile. Configure
 * stores the options before the scene loads; Start copies them, installs the play hooks, prepares
 * the level and buttons, and starts the first run. A completion only sets a flag, which Update
 * turns into the next run, unless a bot says it is done. The hooks are global, so they are cleared
 * when the screen is destroyed.
 */
#include "play/PlayLevelScreen.h"

#include <vector>

#include "audio/SoundEffectManager.h"
#include "data/Config.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Singletons.h"
#include "engine/ui/Button.h"
#include "level/LevelFile.h"
#include "play/Board.h"
#include "play/Level.h"
#include "play/PlayServices.h"
#include "play/Tutorial.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// Kept in a function so it exists from its first use, which also registers the reset that empties
// it.
std::optional<PlayLevelScreen::Options>& Pending() {
    static std::optional<PlayLevelScreen::Options> options;
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "PlayLevelScreen options", engine::Singletons::Lifetime::LAUNCH, [] { options.reset(); });
    return options;
}
}  // namespace

std::optional<LevelProperties> PlayLevelScreen::ReadLevelFile(engine::IFileSystem& files,
                                                              const std::string& path,
                                                              std::string& error) {
    LevelFile::Result read = LevelFile::Read(files, path);
    switch (read.verdict) {
        case LevelFile::Verdict::SOUND:
            // The error text is left untouched here; the other verdicts fill it and fall through
            // to the empty result.
            return std::move(read.level);
        case LevelFile::Verdict::UNREADABLE:
            error = "cannot read the level file: " + read.reason;
            break;
        case LevelFile::Verdict::NOT_A_LEVEL:
            error = "the level file '" + path + "' is not a level: " + read.reason;
            break;
        case LevelFile::Verdict::UNSOUND:
            error = "the level in '" + path + "' cannot be played:";
            // Each fault goes on its own indented line, so a designer sees them together instead
            // of one per attempt.
            for (const std::string& fault : read.faults)
                error += "\n  " + fault;
            break;
    }
    return std::nullopt;
}

void PlayLevelScreen::Configure(Options options) {
    Pending() = std::move(options);
}

const std::optional<PlayLevelScreen::Options>& PlayLevelScreen::Configured() {
    return Pending();
}

void PlayLevelScreen::Start() {
    // The options are copied and not used up, so loading the scene again shows the same level.
    // With none configured the defaults stand.
    if (Pending()) m_options = *Pending();
    // A designer's tool: the player's profile is neither read nor written here.
    PlayServices::Hooks hooks;
    hooks.saveProfile = [] {};
    hooks.hintsLeft = [] { return 0; };
    hooks.takeHint = [] {};
    // The mode is captured by value, so the hook does not depend on this screen's lifetime. The
    // hooks go in before the level loads because pieces ask for the mode while they are used.
    hooks.currentMode = [mode = m_options.mode] { return mode; };
    PlayServices::SetHooks(std::move(hooks));

    // The game's settings, as the start-up would have read them (the hint button's timing, the
    // sounds' volumes).
    Config::instance->Load(Config::RESOURCE);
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
    if (reset) reset->OnClick.Subscribe(*this, [this] { m_level->Reset(); });
    if (hint) hint->OnClick.Subscribe(*this, [this] { m_level->ShowHint(true, true); });

    Level::OnComplete.Subscribe(*this, [this](Level* level, bool) {
        // The event is shared by all levels, so the others are filtered out.
        if (level == m_level) m_restartPending = true;
    });

    // The bot is set up before the first load, so it is present when the level starts.
    if (m_options.bot) m_botPlaying = m_options.bot(*GetNode(), *m_level);
    StartLevel();
}

void PlayLevelScreen::Update() {
    // Started again a frame after the completion, so every listener of it has run first.
    if (!m_restartPending) return;
    m_restartPending = false;
    // Asked once per completion, as the flag is already cleared. A finished bot leaves the solved
    // level standing; without a bot the level restarts.
    if (m_botPlaying && !m_botPlaying()) return;
    StartLevel();
}

void PlayLevelScreen::StartLevel() {
    // The old tutorial goes before the level is reloaded, and the new one is made only once the
    // level is loaded.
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
    // Switched off first, so the tutorial is already inactive when its destruction is requested.
    m_tutorial->GetNode()->SetActive(false);
    engine::Node::Destroy(m_tutorial->GetNode());
    m_tutorial = nullptr;
}

void PlayLevelScreen::OnDestroy() {
    PlayServices::ClearHooks();
}

}  // namespace tessel
