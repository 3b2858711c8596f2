/*
 * Runs the level workbench: it generates a level from m_params, shows it solved, steps through the
 * level slots of the worlds and writes an accepted level to the selected slot's file. Generate and
 * LoadSlot fill m_levelProps and m_rating, which the display and saving methods read; the selected
 * slot itself lives in LevelManager. Paths for saving and opening come from SlotPath, which
 * refuses any that fail its checks. Popups answer later through callbacks that hold a Ref to the
 * screen, so settings, generation and overwriting continue in the On...Closed methods. Keys and
 * buttons lead to the same actions.
 */
#include "generator/workbench/LevelGeneratorScreen.h"

#include <cctype>
#include <regex>

#include "engine/Application.h"
#include "engine/EventSystem.h"
#include "engine/FrontEnd.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "generator/workbench/LevelGeneratorStatsPanel.h"
#include "play/Level.h"
#include "progress/LevelManager.h"
#include "screens/LevelSelectionScreen.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/Fader.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/tween/Tweener.h"
#include "ui/widgets/MenuText.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace tessel {

namespace {
// The largest int32_t. As an exclusive bound it gives seeds from 0 to 2147483646.
constexpr int32_t SEED_LIMIT = 2147483647;
// Part of the reasons SlotPath writes and also the phrase RefusalText searches for, so both must
// go on using this constant.
constexpr const char* NOT_A_LEVEL_FILE = "is not a level file";

// "ROTATION" becomes "Rotation". The cast to unsigned char is needed because toupper and tolower
// are undefined for negative char values.
std::string TitleCase(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    return text;
}

// "a/b/c.json" gives "a/b"; a path without a slash gives an empty string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void SetAnalyticsTracking(bool on) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance) analytics->tracking(on);
}
}  // namespace

// Judges the text alone, without touching the disk: absolute paths, home and drive prefixes,
// parent steps and folder names are refused.
bool LevelGeneratorScreen::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.front() == '~')
        return false;
    // "C:" and the like on any system.
    if (path.size() > 1 && path[1] == ':') return false;
    // Splits at both kinds of slash and compares whole components, so "a/../b" is refused while
    // "a..b/c" passes.
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    // A trailing separator names a folder, not a file. back() is valid because an empty path was
    // turned away at the top.
    return path.back() != '/' && path.back() != '\\';
}

// Builds the full path of the selected slot, or nothing with the cause in reason, which may be
// null and is written only on refusal. The tests on the text come before the link test, which has
// to ask the file system.
std::optional<std::string> LevelGeneratorScreen::SlotPath(std::string* reason) const {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world() || !levels->level()) {
        if (reason) *reason = "no level slot is selected";
        return std::nullopt;
    }
    const auto& entries = levels->world()->GetLevels();
    // The index counts from 0 but messages count from 1: index 2 is reported as slot 3.
    const int index = levels->level()->GetIndex();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        if (reason) *reason = "the world has no level slot " + std::to_string(index + 1);
        return std::nullopt;
    }
    const std::string& entry = entries[static_cast<size_t>(index)];
    if (!IsSafeRelativePath(entry)) {
        if (reason) *reason = "the level path '" + entry + "' leaves the data folder";
        return std::nullopt;
    }
    // Only a level file: a path naming the profile or the usage history would replace it.
    if (!IsLevelSlotPath(entry)) {
        if (reason)
            *reason = "the level path '" + entry + "' " + NOT_A_LEVEL_FILE +
                      " (JSON/Levels/<Mode>/WorldNN/LevelNN.json)";
        return std::nullopt;
    }
    // A link on the way would put the level wherever it points, outside the folder perhaps.
    const std::string folder = engine::Application::PersistentDataPath();
    if (engine::IFileSystem* files = engine::Application::Files()) {
        // The reason for a link contains the NOT_A_LEVEL_FILE phrase too, so the designer gets the
        // same notification as for a path of the wrong form.
        if (const auto link = LinkOnTheWay(*files, folder, entry)) {
            if (reason) *reason = "'" + *link + "' " + NOT_A_LEVEL_FILE + " but a symbolic link";
            return std::nullopt;
        }
    }
    return Format("{0}/{1}", folder, entry);
}

// Picks the notification by looking for the phrase in the reason; a reason without it gets the
// unsafe-path text. Rewording a reason in SlotPath can therefore change what is shown.
std::string LevelGeneratorScreen::RefusalText(const std::string& reason) {
    return MenuText::Get(reason.find(NOT_A_LEVEL_FILE) != std::string::npos
                             ? "workbench-notification-not-a-level-file"
                             : "workbench-notification-unsafe-path");
}

// regex_match must cover the whole path, so nothing may precede or follow the pattern:
// "JSON/Levels/Basic/World01/Level12.json" passes, "World1" in its place does not. The expression
// is compiled once, at the first call.
bool LevelGeneratorScreen::IsLevelSlotPath(const std::string& path) {
    // World and level numbers of two digits or more, in one of the modes' folders.
    static const std::regex SLOT(
        R"(JSON/Levels/(Basic|Premium|Rotation|Daily)/World[0-9]{2,}/Level[0-9]{2,}\.json)");
    return std::regex_match(path, SLOT);
}

// Lengthens the path by one component at a time and returns the first that is a link: folder/JSON,
// then folder/JSON/Levels, and so on. The data folder itself is not tested. Only '/' separates
// here, which suits entries that have passed IsLevelSlotPath.
std::optional<std::string> LevelGeneratorScreen::LinkOnTheWay(engine::IFileSystem& files,
                                                              const std::string& folder,
                                                              const std::string& entry) {
    // Every folder below the data folder, then the file itself.
    std::string path = folder;
    size_t start = 0;
    while (start < entry.size()) {
        size_t end = entry.find('/', start);
        if (end == std::string::npos) end = entry.size();
        path += "/" + entry.substr(start, end - start);
        if (files.IsSymbolicLink(path)) return path;
        start = end + 1;
    }
    return std::nullopt;
}

void LevelGeneratorScreen::OnInit() {
    // Created only if there is none yet, so a generator already in place survives another OnInit.
    if (!m_generator) m_generator.emplace();
    m_stats = {};
    engine::Node* root = GetNode();
    Utils::BindComponent(m_level, "Level", root);
    if (m_level) m_level->Init();
    Utils::BindComponent(m_statsPanel, "StatsPanel", root);
    if (m_statsPanel) m_statsPanel->Init();
    Utils::BindComponent(m_levelName, "LevelName", root);
    Utils::BindComponent(m_acceptButton, "ButtonAccept", root);
    Utils::BindComponent(m_notificationTweener, "Notification", root);
    if (engine::Node* notification = Utils::FindNode(root, "Notification")) {
        m_notificationText = notification->GetComponentInChildren<engine::Label>(true);
        // Hidden until the first message.
        if (m_notificationTweener) m_notificationTweener->Animate(1.0f);
    }
    // Starting values with a random seed, so there is something to generate from before the
    // settings are opened.
    m_params = LevelGeneratorParams::Defaults(engine::Random::Range(0, SEED_LIMIT));
}

// Opens in one of two ways: with "edit" set and a readable identifier it rebuilds the selected
// level, otherwise it selects the first Basic slot and asks for settings.
void LevelGeneratorScreen::OnShow(const Param& param) {
    const LevelManager* levels = LevelManager::instance;
    // Deserialize works on a copy, so an identifier it rejects leaves m_params as it was.
    LevelGeneratorParams stored = m_params;
    if (GetParam<bool>(param, "edit", false) && levels && levels->level() &&
        stored.Deserialize(levels->level()->GetId())) {
        m_params = stored;
        // False keeps the seed from the identifier; a new one would make a different level.
        Generate(false);
    } else {
        if (Fader* fader = Fader::instance) fader->Hide();
        if (LevelManager* manager = LevelManager::instance) {
            manager->SetMode(Mode::BASIC);
            const auto& worlds = manager->worlds();
            // With no worlds the selection is cleared, and SlotPath then refuses to name a file.
            manager->SetWorld(worlds.empty() ? nullptr : &worlds.front());
            manager->LoadLevel(0);
        }
        OpenSettings();
    }
    SetAnalyticsTracking(false);
    // The token is tested so that a second OnShow without an OnHide between does not subscribe
    // twice, which would reload the level twice on completion.
    if (!m_completeToken)
        m_completeToken = Level::OnComplete.Subscribe(
            *this, [this](Level* level, bool) { OnLevelComplete(level); });
}

// Undoes what OnShow set up: tracking goes back on and the completion handler is removed.
void LevelGeneratorScreen::OnHide() {
    SetAnalyticsTracking(true);
    Level::OnComplete.Unsubscribe(&m_completeToken);
}

// The popup is handed a pointer to m_params, and the values are read from there once it closes.
// The callback ignores the canceled flag, so closing it either way starts a generation. The Ref
// covers the case that the screen is gone by then.
void LevelGeneratorScreen::OpenSettings() {
    PopupManager* popups = PopupManager::instance;
    if (!popups) return;
    engine::Ref<LevelGeneratorScreen> self(this);
    popups->Show(
        "levelGeneratorSettings",
        [self](bool, const Param&) {
            if (LevelGeneratorScreen* screen = self.Get()) screen->OnSettingsPopupClosed();
        },
        MakeParam("generatorParams", &m_params));
}

// Makes a level and shows it, or reports failure. With randomizeSeed false the first attempt uses
// the seed in m_params.
void LevelGeneratorScreen::Generate(bool randomizeSeed) {
    const LevelManager* levels = LevelManager::instance;
    // The mode follows the selected slot, whatever mode the settings or an identifier held.
    m_params.SetMode(levels ? levels->GetMode() : Mode::BASIC);
    bool oversized = false;
    // The bound is inclusive: one first attempt plus MAX_OVERSIZE_RETRIES more.
    for (int attempt = 0; attempt <= MAX_OVERSIZE_RETRIES; ++attempt) {
        // A fresh seed is a search, which may give up on time; the designer's own identifier
        // makes its level as it does everywhere else.
        const bool search = randomizeSeed || attempt > 0;
        // A retry needs a new seed even when the caller asked to keep the old one, since that seed
        // has just led to a board that is too large.
        if (search) m_params.SetSeed(engine::Random::Range(0, SEED_LIMIT));
        m_levelProps = m_generator
                           ? m_generator->Generate(m_params, m_stats,
                                                   search ? LevelGenerator::Budget::ATTEMPTS_OR_TIME
                                                          : LevelGenerator::Budget::ATTEMPTS)
                           : std::nullopt;
        // A generator that gives up ends the loop at once; only oversized boards are tried again.
        if (!m_levelProps) break;
        const BoardProperties& board = m_levelProps->GetBoard();
        oversized = board.GetWidth() > MAX_BOARD_SIZE || board.GetHeight() > MAX_BOARD_SIZE;
        if (!oversized) break;
        // The board in play shows nine columns and nine rows at most.
        ShowNotification(MenuText::Format("workbench-notification-too-large", board.GetWidth(),
                                          board.GetHeight()));
        engine::Log::Warning(
            Format("A {0} x {1} board is larger than the game shows; generating "
                   "another",
                   board.GetWidth(), board.GetHeight()));
        // Dropping the level here means that running out of retries ends in the failure branch
        // below, not with an oversized board on show.
        m_levelProps.reset();
    }
    if (m_levelProps) {
        m_rating = DifficultyRating::Rate(*m_levelProps, m_params.GetMode() == Mode::ROTATION);
        ShowSolved();
        Refresh();
        return;
    }
    // The rating belongs to a level that is no longer held. The figures of the failed call are
    // still shown, to help the designer adjust the settings.
    m_rating.reset();
    if (m_statsPanel) m_statsPanel->Refresh(m_stats);
    if (PopupManager* popups = PopupManager::instance) {
        engine::Ref<LevelGeneratorScreen> self(this);
        popups->Show("levelGenerationFailed", [self](bool, const Param&) {
            if (LevelGeneratorScreen* screen = self.Get()) screen->OnGenerationFailedPopupClosed();
        });
    }
}

void LevelGeneratorScreen::ShowSolved() {
    if (m_level && m_levelProps) m_level->Load(*m_levelProps, true);
}

// World and level are shown counting from 1, and the star marks a slot whose file already exists.
// The text is built afresh on each call, with a look at the disk, so it can be asked for right
// after a move or a save.
std::string LevelGeneratorScreen::title() const {
    const LevelManager* levels = LevelManager::instance;
    if (!levels) return {};
    const int world = levels->world() ? levels->world()->GetIndex() : 0;
    const int index = levels->level() ? levels->level()->GetIndex() : 0;
    const std::optional<std::string> path = SlotPath();
    const bool exists =
        path && engine::Application::Files() && engine::Application::Files()->Exists(*path);
    return Format(TITLE_FORMAT, TitleCase(ModeName(levels->GetMode())), world + 1, index + 1,
                  exists ? "*" : "", m_levelProps ? m_levelProps->GetId() : std::string());
}

std::string LevelGeneratorScreen::notificationText() const {
    return m_notificationText ? m_notificationText->GetText() : std::string();
}

void LevelGeneratorScreen::Refresh() {
    if (m_levelName) m_levelName->SetText(title());
    if (m_statsPanel) m_statsPanel->Refresh(m_stats, m_rating);
    const LevelManager* levels = LevelManager::instance;
    if (m_acceptButton && levels) {
        const int world = levels->world() ? levels->world()->GetIndex() : 0;
        const int index = levels->level() ? levels->level()->GetIndex() : 0;
        // Accept is disabled on tutorial slots. Moving to another slot can change the answer, so
        // it is worked out at each refresh.
        m_acceptButton->SetInteractable(
            !LevelSelectionScreen::IsTutorial(static_cast<int>(levels->GetMode()), world, index));
    }
}

// Writes nothing itself: it checks that there is a slot and a level, asks before replacing a file,
// and leaves the writing to PerformSave.
void LevelGeneratorScreen::Save() {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world() || !levels->level() || !m_levelProps) return;
    if (levels->level()->GetIndex() >= static_cast<int>(levels->world()->GetLevels().size()))
        return;
    std::string reason;
    const std::optional<std::string> path = SlotPath(&reason);
    if (!path) {
        engine::Log::Warning("Not saving the level: " + reason);
        ShowNotification(RefusalText(reason));
        return;
    }
    engine::IFileSystem* files = engine::Application::Files();
    if (files && files->Exists(*path)) {
        if (PopupManager* popups = PopupManager::instance) {
            engine::Ref<LevelGeneratorScreen> self(this);
            // Returns while the question is still open; saving goes on in OnOverwritePopupClosed
            // if the designer agrees.
            popups->Show("levelGenerationOverwritePopup", [self](bool canceled, const Param&) {
                if (LevelGeneratorScreen* screen = self.Get())
                    screen->OnOverwritePopupClosed(canceled);
            });
            return;
        }
    }
    PerformSave();
}

void LevelGeneratorScreen::OnOverwritePopupClosed(bool canceled) {
    if (!canceled) PerformSave();
}

// Asks SlotPath again instead of taking the path from Save, because the selection or the folders
// may have changed while the overwrite question was open.
void LevelGeneratorScreen::PerformSave() {
    std::string reason;
    const std::optional<std::string> path = SlotPath(&reason);
    engine::IFileSystem* files = engine::Application::Files();
    if (!path || !files || !m_levelProps) {
        engine::Log::Warning("Not saving the level: " +
                             (reason.empty() ? "nothing to save" : reason));
        ShowNotification(RefusalText(reason));
        return;
    }
    // The same text as tessel-gen prints and the shipped level files hold.
    if (!files->CreateDirectories(FolderOf(*path)) ||
        !files->WriteFile(*path, m_levelProps->ToText() + "\n")) {
        // Said plainly: a level the designer believes saved would be lost.
        engine::Log::Error("Could not save '" + *path + "'");
        ShowNotification(MenuText::Get("workbench-notification-save-failed"));
        return;
    }
    ShowNotification(std::string(SAVED_NOTIFICATION));
    engine::Log::Info(Format("Saved '{0}'", *path));
    // Reached only after a successful write. The selection moves on one slot and a fresh level is
    // made for it; after a failure the level is kept, so saving can be tried again.
    if (LevelManager* levels = LevelManager::instance) {
        if (const LevelProperties* current = levels->level())
            levels->LoadLevel(current->GetIndex() + 1);
    }
    Generate(true);
}

void LevelGeneratorScreen::OpenFolder() {
    std::string reason;
    const std::optional<std::string> path = SlotPath(&reason);
    if (!path) {
        engine::Log::Warning("Not opening the folder: " + reason);
        ShowNotification(RefusalText(reason));
        return;
    }
    const std::string folder = FolderOf(*path);
    // Created beforehand so that the folder can be opened even if no level of this world has been
    // saved yet.
    if (engine::IFileSystem* files = engine::Application::Files()) files->CreateDirectories(folder);
    // The desktop's own file manager, started without a shell.
    if (!engine::Application::StartProgram("xdg-open", {folder}))
        ShowNotification(MenuText::Get("workbench-notification-open-failed"));
}

// Rewinds the tween before playing it, so a message that arrives during an earlier one gets its
// full time.
void LevelGeneratorScreen::ShowNotification(const std::string& message) {
    if (m_notificationText) m_notificationText->SetText(message);
    if (m_notificationTweener) {
        m_notificationTweener->Animate(0.0f);
        m_notificationTweener->Play();
    }
}

// Seed 0 stands for a random one; any other seed is used as entered.
void LevelGeneratorScreen::OnSettingsPopupClosed() {
    Generate(m_params.GetSeed() == 0);
}

// Back to the settings, whose closing generates again, so the designer can go round until a level
// comes out.
void LevelGeneratorScreen::OnGenerationFailedPopupClosed() {
    OpenSettings();
}

// The event is shared by Level objects, so others are ignored. The finished level is loaded again
// with false, where ShowSolved passes true, so that it can be played once more.
void LevelGeneratorScreen::OnLevelComplete(Level* level) {
    if (level == m_level && m_level && m_levelProps) m_level->Load(*m_levelProps, false);
}

// If the slot yields no level, the one held before stays in m_levelProps and on the board, and
// only the title and panel are refreshed. The level is copied, so it does not depend on what the
// manager loads next.
void LevelGeneratorScreen::LoadSlot(int index) {
    LevelManager* levels = LevelManager::instance;
    if (!levels) return;
    if (const LevelProperties* loaded = levels->LoadLevel(index)) {
        m_levelProps = *loaded;
        m_rating = DifficultyRating::Rate(*m_levelProps, levels->GetMode() == Mode::ROTATION);
        ShowSolved();
    }
    Refresh();
}

void LevelGeneratorScreen::MoveWorld(int step) {
    LevelManager* levels = LevelManager::instance;
    if (!levels || levels->worlds().empty()) return;
    const int count = static_cast<int>(levels->worlds().size());
    const int current = levels->world() ? levels->world()->GetIndex() : 0;
    // The second modulo is for steps below zero, as % keeps the sign in C++. From world 0 of 4
    // with step -1: -1 % 4 is -1, plus 4 is 3, the last world.
    const int next = ((current + step) % count + count) % count;
    const WorldProperties& world = levels->worlds()[static_cast<size_t>(next)];
    levels->SetWorld(&world);
    ShowNotification(Format(WORLD_NOTIFICATION_FORMAT, next + 1));
    const int last = static_cast<int>(world.GetLevels().size()) - 1;
    // Going forward enters a world at its first slot, going back at its last. A world without
    // levels gives last = -1, which is raised to 0.
    LoadSlot(step > 0 ? 0 : std::max(last, 0));
}

void LevelGeneratorScreen::NextSlot() {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world()) return;
    const int index = levels->level() ? levels->level()->GetIndex() : 0;
    // With ten levels, index 8 still moves to 9, while index 9 goes on to the first slot of the
    // next world.
    if (index < static_cast<int>(levels->world()->GetLevels().size()) - 1) {
        LoadSlot(index + 1);
    } else {
        MoveWorld(1);
    }
}

// The mirror of NextSlot: from index 0 it goes to the last slot of the world before, wrapping
// round at the first world.
void LevelGeneratorScreen::PreviousSlot() {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->world()) return;
    const int index = levels->level() ? levels->level()->GetIndex() : 0;
    if (index > 0) {
        LoadSlot(index - 1);
    } else {
        MoveWorld(-1);
    }
}

void LevelGeneratorScreen::Update() {
    if (!IsInputEnabled()) return;
    // The arrows, Space and Return are the workbench's own keys: no control keeps the keyboard
    // focus here, or Return would also press whichever button the arrows had reached.
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetSelected(nullptr);
    using engine::Input;
    using engine::Key;
    // A single else-if chain, so one frame carries out at most one action, and the key tested
    // first wins. Escape is sent as a click on ButtonBack, so leaving is handled in one place.
    if (Input::GetKeyDown(Key::ESCAPE)) {
        OnClick("ButtonBack");
    } else if (Input::GetKeyDown(Key::SPACE)) {
        Generate(true);
    } else if (Input::GetKeyDown(Key::RETURN)) {
        Save();
    } else if (Input::GetKeyDown(Key::UP)) {
        ShowSolved();
    } else if (Input::GetKeyDown(Key::DOWN)) {
        if (m_level) m_level->Reset();
    } else if (Input::GetKeyDown(Key::RIGHT)) {
        NextSlot();
    } else if (Input::GetKeyDown(Key::LEFT)) {
        PreviousSlot();
    } else if (Input::GetKeyDown(Key::J)) {
        if (m_levelProps) engine::Log::Info(m_levelProps->ToText());
    } else if (Input::GetKeyDown(Key::S)) {
        OpenSettings();
    } else if (Input::GetKeyDown(Key::F)) {
        OpenFolder();
    }
}

// Matches on the button's name; an unknown name does nothing.
void LevelGeneratorScreen::OnButtonClicked(const std::string& name) {
    if (name == "ButtonReset") {
        if (m_level) m_level->Reset();
    } else if (name == "ButtonReject") {
        // Rejecting makes another level with a new seed for the same slot; nothing is saved.
        Generate(true);
    } else if (name == "ButtonSettings") {
        OpenSettings();
    } else if (name == "ButtonBack") {
        if (ScreenManager* screens = ScreenManager::instance) {
            // Opened on its own (tessel --workbench) there is nothing to go back to.
            if (screens->canNavigateBack()) {
                screens->Back();
            } else {
                engine::Application::Quit();
            }
        }
    } else if (name == "ButtonSolve") {
        ShowSolved();
    } else if (name == "ButtonOpenFolder") {
        OpenFolder();
    } else if (name == "ButtonAccept") {
        Save();
    }
}

}  // namespace tessel
