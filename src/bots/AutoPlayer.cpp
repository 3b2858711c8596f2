/*
 * Plays the game unattended by injecting pointer events on buttons it can reach, and writes one
 * JSON line per finished level and a summary at the end. Each frame Update compares a text
 * snapshot to detect a standstill, then Step serves an advertisement, a popup or the screen, in
 * that order. Inside a level an AutoSolver attached to its node makes the moves. The events
 * subscribed in OnEnable collect a pending report, which is written once the next level starts,
 * another completes or a menu screen appears. Finish gives the verdict once and stops all further
 * work.
 */
#include "bots/AutoPlayer.h"

#include <cstdio>
#include <cstdlib>

#include "bots/AutoSolver.h"
#include "engine/Application.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Singletons.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "play/Board.h"
#include "play/Level.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "progress/ProfileProgress.h"
#include "screens/GachaGiftElement.h"
#include "screens/GachaPopup.h"
#include "screens/GameScreen.h"
#include "startup/InitializationManager.h"
#include "ui/framework/MenuFade.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"

namespace tessel {

using engine::PointerSample;

namespace {
// Keeps the first match of the walk and ignores later ones. A null root gives null, so callers can
// pass a root they have not checked.
engine::Node* FindActive(engine::Node* root, const std::string& name) {
    engine::Node* found = nullptr;
    if (!root) return nullptr;
    root->Walk(false, [&](const engine::Node& node) {
        if (found) return false;
        if (node.GetName() == name) found = const_cast<engine::Node*>(&node);
        return true;
    });
    return found;
}

// The button a picture belongs to: the node's own or its nearest parent's.
engine::Button* ButtonAround(engine::Node* node) {
    // A null node falls through to null, and CanPress refuses a null button, so the result of a
    // failed search can be handed on unchecked.
    while (node && !node->GetComponent<engine::Button>())
        node = node->GetParent();
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

// The main screen's button for a mode; empty for the modes it has none for.
std::string ModeButton(Mode mode) {
    switch (mode) {
        case Mode::BASIC:
            return "ButtonBasicMode";
        case Mode::ROTATION:
            return "ButtonRotationMode";
        case Mode::PREMIUM:
        case Mode::DAILY:
            break;
    }
    return {};
}

// Whether every world of the mode is completed.
bool Completed(Mode mode) {
    // Without a level manager nothing counts as completed, whereas a mode that lists no worlds
    // does.
    const LevelManager* levels = LevelManager::instance;
    if (!levels) return false;
    for (const WorldProperties& world : levels->Worlds(mode)) {
        if (Profile::instance->progress().GetWorld(mode, world.GetId()).status !=
            ProfileProgress::Status::COMPLETED)
            return false;
    }
    return true;
}

// Daily levels are left out on purpose of the checks built on this list: they never decide whether
// the game is played through.
constexpr Mode PLAYED_MODES[] = {Mode::BASIC, Mode::PREMIUM, Mode::ROTATION};

// Every world the player has opened, by identifier: "unlocked" or "completed".
engine::Json OpenWorlds() {
    engine::Json worlds = engine::Json::object();
    const LevelManager* levels = LevelManager::instance;
    if (!levels) return worlds;
    for (Mode mode : PLAYED_MODES) {
        for (const WorldProperties& world : levels->Worlds(mode)) {
            const auto status = Profile::instance->progress().GetWorld(mode, world.GetId()).status;
            if (status != ProfileProgress::Status::LOCKED)
                worlds[world.GetId()] = ProfileProgress::EncodeStatus(status);
        }
    }
    return worlds;
}
}  // namespace

// With no mode chosen every mode is played. Choosing BASIC admits PREMIUM as well, and DAILY is
// always admitted; choosing ROTATION therefore leaves just ROTATION and DAILY. The test of m_mode
// must stay ahead of the places that read its value.
bool AutoPlayer::Plays(Mode mode) const {
    return mode == Mode::DAILY || !m_mode || *m_mode == mode ||
           (mode == Mode::PREMIUM && *m_mode == Mode::BASIC);
}

// Looks only at the modes this bot plays, so a bot limited to ROTATION can be through while BASIC
// worlds are still open.
bool AutoPlayer::PlayedThrough() const {
    for (const Mode mode : PLAYED_MODES) {
        if (Plays(mode) && !Completed(mode)) return false;
    }
    return LevelManager::instance != nullptr;
}

// Daily levels are played when they come up but do not bring the bot nearer to its target.
bool AutoPlayer::Counts(Mode mode) const {
    return mode != Mode::DAILY && Plays(mode);
}

// Explains the end of a mode by its first locked world, for example one that needs 30 stars while
// the player has 24. When no world is locked, the text says that all are finished.
std::string AutoPlayer::PlayedOut(Mode mode) const {
    std::string reason = "no open level left in " + LevelManager::ModeName(mode) + " mode";
    const LevelManager* levels = LevelManager::instance;
    if (!levels) return reason;
    for (const WorldProperties& world : levels->Worlds(mode)) {
        if (Profile::instance->progress().GetWorld(mode, world.GetId()).status !=
            ProfileProgress::Status::LOCKED)
            continue;
        return reason + ": " + world.GetId() + " needs " +
               std::to_string(world.GetStarThreshold()) + " stars, the player has " +
               std::to_string(Profile::instance->player().stars());
    }
    return reason + ": every world is finished";
}

void AutoPlayer::OnEnable() {
    m_startedToken = Level::OnStarted.Subscribe(*this, [this](Level*, bool) {
        // The popups of the level before end with the start of the next one.
        FlushPending();
        // Taken after the flush, as the base from which the stars of the level now starting are
        // counted.
        m_starsAtStart = Profile::instance->player().stars();
        if (m_solver) m_solver->Restart();
    });
    m_completeToken = Level::OnComplete.Subscribe(*this, [this](Level* level, bool) {
        // A report still waiting must go out first, because the next steps overwrite m_pending.
        FlushPending();
        const LevelManager* levels = LevelManager::instance;
        m_pending = Pending{};
        m_pending.active = true;
        m_pending.mode = LevelManager::CurrentMode();
        m_pending.world = levels && levels->world() ? levels->world()->GetId() : "";
        // The index counts from 0 and the report from 1, so index 0 is written as level 1.
        m_pending.level = level->properties().GetIndex() + 1;
        // What the level earned (a daily-bonus level earns stars too; a replayed one none). A
        // level that started before the bot came is judged by its record.
        const int stars = Profile::instance->player().stars();
        // A negative base means that no start was seen. Otherwise the difference counts: 12 stars
        // at the start and 15 now make 3.
        if (m_starsAtStart >= 0) {
            m_pending.stars = stars - m_starsAtStart;
        } else {
            m_pending.stars =
                levels && levels->IsCurrentLevelComplete() ? LevelManager::STARS_PER_LEVEL : 0;
        }
        // Moves the base on, so stars already credited to this level are not counted again for a
        // later one.
        m_starsAtStart = stars;
    });
    m_popupToken = Popup::OnPopupShown.Subscribe(*this, [this](Popup* popup) {
        // Popups are recorded only between a completed level and its report; those shown at other
        // times belong to no level. The event hands over just the pointer, so the name is found by
        // comparing it with each registered popup.
        if (!m_pending.active || !PopupManager::instance) return;
        std::string name;
        for (const std::string& listed : PopupManager::instance->GetPopupNames()) {
            if (PopupManager::instance->GetPopup(listed) == popup) name = listed;
        }
        // A popup shown again after the one above it closed is not a new one.
        if (!m_pending.popups.empty() && m_pending.popups.back() == name) return;
        // Counted after the check for a repeat, so a gacha popup that comes back into view is one
        // gift.
        if (name == "gacha") ++m_gifts;
        m_pending.popups.push_back(name);
    });
}

// The handlers capture this object, so they must not stay subscribed once the bot is disabled.
void AutoPlayer::OnDisable() {
    Level::OnStarted.Unsubscribe(&m_startedToken);
    Level::OnComplete.Unsubscribe(&m_completeToken);
    Popup::OnPopupShown.Unsubscribe(&m_popupToken);
}

void AutoPlayer::Emit(const std::string& line) {
    if (m_output) {
        m_output(line);
    } else {
        std::printf("%s\n", line.c_str());
        // Flushed line by line, so a program reading the output through a pipe sees each report at
        // once.
        std::fflush(stdout);
    }
}

void AutoPlayer::FlushPending() {
    if (!m_pending.active || m_done) return;
    // Cleared before anything is written, so the several callers of this method report a level
    // once.
    m_pending.active = false;
    engine::Json line = engine::Json::object();
    line["mode"] = LevelManager::ModeName(m_pending.mode);
    line["world"] = m_pending.world;
    line["level"] = m_pending.level;
    line["stars"] = m_pending.stars;
    line["hints"] = Profile::instance->player().hints();
    line["popups"] = m_pending.popups;
    Emit(line.dump());
    m_stars += m_pending.stars;
    // Each level lands in exactly one of three counters: those that count toward the target, daily
    // ones, and those of modes this bot does not play.
    if (Counts(m_pending.mode)) {
        ++m_finished;
    } else if (m_pending.mode == Mode::DAILY) {
        ++m_daily;
    } else {
        ++m_others;
    }
    // Comes after the counters and stars are updated, so the summary includes the level just
    // reported.
    if (m_finished >= m_target) Finish(0, "");
}

void AutoPlayer::Finish(int status, const std::string& reason) {
    // The first verdict stands; later calls change neither the status nor the output.
    if (m_done) return;
    m_done = true;
    m_exitStatus = status;
    // A function-local static runs the registration once per process, however many bots finish.
    // The callback resets the static status, which outlives a single bot.
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "AutoPlayer verdict", engine::Singletons::Lifetime::LAUNCH, ResetLastExitStatus);
    s_lastExitStatus = status;
    s_reported = true;
    engine::Json summary = engine::Json::object();
    summary["summary"] = status == 0 ? "done" : "stuck";
    summary["levels"] = m_finished;
    summary["daily"] = m_daily;
    summary["otherModes"] = m_others;
    summary["stars"] = m_stars;
    summary["gifts"] = m_gifts;
    summary["hints"] = Profile::instance->player().hints();
    summary["seconds"] = m_elapsed;
    summary["worlds"] = OpenWorlds();
    // The whole game: every classic, premium and rotation world completed.
    bool complete = LevelManager::instance != nullptr;
    // Covers all the played modes whatever mode was chosen, so a bot limited to one mode can end
    // as "done" with "complete" false.
    for (const Mode mode : PLAYED_MODES)
        complete = complete && Completed(mode);
    summary["complete"] = complete;
    // The reason, the screen and the open popups are added only to a stuck run, to show where it
    // stopped.
    if (status != 0) {
        summary["reason"] = reason;
        summary["screen"] =
            ScreenManager::instance ? ScreenManager::instance->currentScreenName() : std::string();
        summary["popups"] = PopupManager::instance ? PopupManager::instance->GetNavigationStack()
                                                   : std::vector<std::string>{};
    }
    Emit(summary.dump());
    if (m_quitWhenDone) engine::Application::Quit();
}

// Joins what counts as progress into one text. Screen "game" without popups, level state 2, 14
// moves, level identifier "w" with index 3 and 5 finished levels give "game||2|14|w3|5". A value
// that changes by itself every frame must not go in, or the standstill timer would never run up.
std::string AutoPlayer::Snapshot() const {
    std::string s;
    if (ScreenManager::instance) s += ScreenManager::instance->currentScreenName();
    if (PopupManager::instance) s += "|" + Joined(PopupManager::instance->GetNavigationStack());
    if (PopupManager::instance) {
        if (Popup* popup = PopupManager::instance->GetCurrentPopup()) {
            if (auto* gacha = popup->GetNode()->GetComponent<GachaPopup>())
                s += "|g" + std::to_string(static_cast<int>(gacha->state()));
        }
    }
    if (m_level) {
        s += "|" + std::to_string(static_cast<int>(m_level->state()));
        s += "|" + std::to_string(m_level->stats().moves);
        s += "|" + m_level->properties().GetId() + std::to_string(m_level->properties().GetIndex());
    }
    if (engine::World* world = engine::World::Current()) {
        if (engine::Scene* ads = world->GetScene("HouseAds"))
            s += "|ads" + std::to_string(ads->GetRootCount());
    }
    return s + "|" + std::to_string(m_finished);
}

void AutoPlayer::Update() {
    if (m_done) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    m_elapsed += dt;
    m_screenTimer += dt;
    const std::string snapshot = Snapshot();
    if (snapshot != m_lastSnapshot) {
        m_lastSnapshot = snapshot;
        m_stuckTimer = 0.0f;
    } else {
        m_stuckTimer += dt;
        // This check stands before the one for initialization, so a startup that hangs also ends
        // the run.
        if (m_stuckTimer >= STUCK_SECONDS) {
            Finish(1, "nothing moved on for " + std::to_string(static_cast<int>(STUCK_SECONDS)) +
                          " seconds");
            return;
        }
    }
    if (!InitializationManager::instance || !InitializationManager::instance->done()) return;
    // No menu button is pressed during the pause after a tap, but PlayLevel still runs, so a new
    // level gets its solver without delay.
    if (m_cooldown > 0.0f) {
        m_cooldown -= dt;
        PlayLevel();
        return;
    }
    Step();
}

// Goes from the top layer down: each handler that returns true keeps the layers beneath it from
// being pressed in this step.
void AutoPlayer::Step() {
    if (HandleAdvertisement()) return;
    if (HandlePopup()) return;
    HandleScreen();
}

bool AutoPlayer::CanPress(engine::Button* button) const {
    if (!button || !button->GetNode()->IsActiveInHierarchy() || !button->IsInteractable())
        return false;
    // The same point is used for the test here and for the tap in Press, so what was tested is
    // what gets hit.
    const engine::Vector2 centre = button->GetNode()->GetWorldBounds().Center();
    // Only what a person could hit: the top-most thing under the pointer must be the button.
    engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Graphic* hit = events ? events->Raycast(centre) : nullptr;
    // A label or picture inside the button may be what the ray meets, so a hit on a child node
    // counts as a hit on the button.
    if (!hit || !hit->GetNode()->IsChildOf(button->GetNode())) {
        if (std::getenv("TESSEL_BOT_DEBUG"))
            std::fprintf(stderr, "bot: %s is covered by %s\n", button->GetNode()->GetName().c_str(),
                         hit ? hit->GetNode()->GetName().c_str() : "nothing");
        return false;
    }
    return true;
}

bool AutoPlayer::Press(engine::Button* button) {
    if (!CanPress(button)) return false;
    const engine::Vector2 centre = button->GetNode()->GetWorldBounds().Center();
    // Sends a full tap at one point: move, down, up. True means that the tap was injected, not
    // that the button has already reacted, and the cooldown leaves the game time to do so.
    engine::Input::Inject({PointerSample::Type::MOVE, centre, 0});
    engine::Input::Inject({PointerSample::Type::DOWN, centre, 0});
    engine::Input::Inject({PointerSample::Type::UP, centre, 0});
    m_cooldown = TAP_INTERVAL;
    return true;
}

bool AutoPlayer::Press(const std::string& name, engine::Node* root) {
    engine::Node* node = FindActive(root, name);
    return node && Press(node->GetComponent<engine::Button>());
}

// The order of the names is the order of preference, and the search ends with the first button
// that could be pressed.
bool AutoPlayer::PressAny(const std::vector<std::string>& names, engine::Node* root) {
    for (const std::string& name : names) {
        if (Press(name, root)) return true;
    }
    return false;
}

bool AutoPlayer::ScrollIntoView(engine::Node* node, engine::Node* root) {
    auto* list = node && root ? root->GetComponentInChildren<engine::ScrollView>() : nullptr;
    engine::Node* viewport = list ? list->GetViewport() : nullptr;
    if (!viewport || !node->IsChildOf(viewport)) return false;
    const engine::Rect view = viewport->GetWorldBounds();
    const float y = node->GetWorldBounds().Center().y;
    // A node whose centre is within the view needs no scrolling. False lets the caller go on to
    // its next choice.
    if (y >= view.y && y <= view.YMax()) return false;
    // A wheel step away from the user shows what is above.
    engine::Input::Inject({PointerSample::Type::MOVE, view.Center(), 0});
    // The pointer was moved over the list first so that the wheel acts on it. Heights grow upward:
    // with a view from 100 to 500, a centre at 560 sends positive steps and one at 40 negative
    // steps.
    engine::Input::InjectScroll(y > view.YMax() ? WHEEL_STEPS : -WHEEL_STEPS);
    m_cooldown = TAP_INTERVAL;
    return true;
}

bool AutoPlayer::HandleAdvertisement() {
    engine::World* world = engine::World::Current();
    engine::Scene* ads = world ? world->GetScene("HouseAds") : nullptr;
    if (!ads) return false;
    for (const auto& root : ads->Roots()) {
        if (root->GetName() != "HouseAdOverlay" || !root->IsActiveInHierarchy()) continue;
        // Waits out the countdown, then closes it.
        Press("Close", root.get());
        // True even while "Close" cannot be pressed yet, so the bot leaves everything behind the
        // overlay alone until it is gone.
        return true;
    }
    return false;
}

bool AutoPlayer::HandlePopup() {
    PopupManager* popups = PopupManager::instance;
    Popup* popup = popups ? popups->GetCurrentPopup() : nullptr;
    if (!popup) return false;
    // A popup still moving in or out counts as handled: the bot waits and does not press the
    // screen behind it.
    if (popup->GetDisplayState() != Popup::DisplayState::SHOWING) return true;
    engine::Node* root = popup->GetNode();
    const std::string name = popups->currentPopupName();
    if (name == "gacha") {
        auto* gacha = root->GetComponent<GachaPopup>();
        // While the popup is idle, the bot picks the gift with index 1. In every other state it
        // tries the confirm button, which CanPress refuses until it can be reached.
        if (gacha && gacha->state() == GachaPopup::State::IDLE) {
            for (GachaGiftElement* gift : gacha->gifts()) {
                if (gift->index() == 1) Press(gift->GetNode()->GetComponent<engine::Button>());
            }
            return true;
        }
        Press("ButtonConfirm", root);
        return true;
    }
    if (name == "dailyBonus") {
        // Takes a ready tier when there is one.
        if (!Press("ReadyButton", root)) Press("ButtonClose", root);
        return true;
    }
    // Earlier names win, so a popup offering both "ButtonNext" and "ButtonClose" is left through
    // "ButtonNext".
    static const std::vector<std::string> ORDER = {
        "ButtonNext",   "ButtonClaim", "ButtonLater", "ButtonAccept", "ButtonConfirm",
        "ButtonCancel", "ButtonNo",    "ButtonClose", "ButtonOK",     "ButtonBack"};
    PressAny(ORDER, root);
    // Also true when no listed button was found. Such a popup is never bypassed; if nothing else
    // changes, the standstill timer ends the run.
    return true;
}

bool AutoPlayer::HandleScreen() {
    ScreenManager* screens = ScreenManager::instance;
    if (!screens) return false;
    const std::string name = screens->currentScreenName();
    if (name.empty()) {
        // A build without menus: after a moment with no screen at all, the game opens on the
        // player's level.
        m_noScreenTimer += engine::Time::UnscaledDeltaTime();
        // The steps are tried in order, so a level is loaded only once the grace time is over and
        // a "game" screen exists.
        if (m_noScreenTimer >= NO_SCREEN_GRACE && screens->GetScreen("game") &&
            LevelManager::instance && LevelManager::instance->LoadMostAdvancedLevel()) {
            screens->SetScreen("game", true);
        }
        return false;
    }
    m_noScreenTimer = 0.0f;
    // The timer restarts when the name changes, so it measures the time on the present screen; the
    // world selection below relies on that.
    if (name != m_screenName) {
        m_screenName = name;
        m_screenTimer = 0.0f;
    }
    MenuScreen* screen = screens->GetCurrentScreen();
    if (!screen) return false;
    if (name == "game") {
        // A level of another mode (the fresh game's first level): back to the main screen,
        // unless the way back is closed.
        if (!Plays(LevelManager::CurrentMode()) && Press("ButtonBack", screen->GetNode()))
            return true;
        PlayLevel();
        return true;
    }
    engine::Node* root = screen->GetNode();
    // The popups of a level that led off the game screen (the last of its mode) end here.
    if (name != "game") FlushPending();
    const Mode mode = LevelManager::CurrentMode();
    if ((name == "worldSelection" || name == "levelSelection") && !Plays(mode))
        return Press("ButtonBack", root);
    if (name == "worldSelection") {
        // The first world still open; with none, this mode is played out. The open look is a
        // picture inside the element's button.
        engine::Node* open = FindActive(root, "ActiveButton");
        if (Press(ButtonAround(open))) return true;
        // A long list may hold it out of sight: the wheel brings it in.
        // Not while the list fades in: the screen itself moves it then.
        if (open && !MenuFade::Animating() && ScrollIntoView(open, root)) return true;
        // Gives a list that has just appeared time to show its open world before the mode is
        // judged to be played out.
        if (m_screenTimer < NO_SCREEN_GRACE) return false;
        if (m_mode) {
            // With a chosen mode the run ends here, as done when every world it plays is completed
            // and as stuck when stars are missing for the next one.
            if (PlayedThrough()) {
                Finish(0, "");
            } else {
                Finish(1, PlayedOut(mode));
            }
            return true;
        }
        // Without a chosen mode the bot remembers that this one is used up and goes back, and the
        // main screen then offers the other.
        m_exhausted.insert(mode);
        return Press("ButtonBack", root);
    }
    if (name == "levelSelection") {
        // The next level to play; a solved one only when none is open. The open one may still be
        // under the fade or scrolling into view: then the bot waits for it.
        if (engine::Node* open = FindActive(root, "UnlockedContainer"))
            return Press(ButtonAround(open));
        // Replaying a solved level is the second choice, and leaving the list the last.
        if (Press(ButtonAround(FindActive(root, "CompletedContainer")))) return true;
        return Press("ButtonBack", root);
    }
    if (name == "main") {
        // PREMIUM is missing here because the main screen has no button for it. PlayedOut and
        // PlayedThrough still report on it where it applies.
        const std::vector<Mode> modes =
            m_mode ? std::vector<Mode>{*m_mode} : std::vector<Mode>{Mode::BASIC, Mode::ROTATION};
        bool left = false;
        for (Mode playable : modes) {
            if (m_exhausted.count(playable)) continue;
            // Set before the press, so a button that is covered for the moment does not look like
            // the end of the game.
            left = true;
            if (Press(ModeButton(playable), root)) return true;
        }
        if (!left && PlayedThrough()) {
            Finish(0, "");
        } else if (!left) {
            std::string reason;
            // Puts one explanation per mode into the reason, separated by "; ".
            for (Mode played : modes)
                reason += (reason.empty() ? "" : "; ") + PlayedOut(played);
            Finish(1, reason);
        }
        return false;
    }
    static const std::vector<std::string> ORDER = {"ButtonAccept", "ButtonPlay", "ButtonContinue",
                                                   "ButtonStart"};
    // On a screen with no rule of its own, the first of these buttons that can be pressed leads
    // on.
    return PressAny(ORDER, root);
}

void AutoPlayer::PlayLevel() {
    ScreenManager* screens = ScreenManager::instance;
    auto* game = screens ? dynamic_cast<GameScreen*>(screens->GetCurrentScreen()) : nullptr;
    if (!game || !game->level()) return;
    // The level the bot is about to leave is not touched.
    if (!Plays(LevelManager::CurrentMode())) {
        engine::Node* back = FindActive(game->GetNode(), "ButtonBack");
        // The solver is dropped only when the way back can really be used. While that button is
        // missing or blocked, the code below plays the level to its end.
        if (back && CanPress(back->GetComponent<engine::Button>())) {
            DropSolver();
            return;
        }
    }
    // A solver belongs to one level, so a different level on the game screen gets a new one. While
    // the level stays the same, the existing solver is kept.
    if (m_level != game->level()) {
        DropSolver();
        m_level = game->level();
        m_solver = m_level->GetNode()->AddComponent<AutoSolver>();
        m_solver->SetLevel(m_level);
        // The solver's own lines are discarded and it may not quit the application: reports and
        // the end of the run belong to the bot.
        m_solver->SetOutput([](const std::string&) {});
        m_solver->SetQuitWhenDone(false);
        m_solver->Restart();
    }
    // The solver plays whenever the level takes moves; after a give-up it starts over.
    if (m_solver->result() == AutoSolver::Result::GAVE_UP && m_level->interactable()) {
        // The level goes back to its start before the solver does, so the new attempt works from
        // the opening position. Waiting until the level is interactable keeps the reset out of its
        // animations.
        m_level->Reset();
        m_solver->Restart();
    }
}

// Clears both pointers together, so the next PlayLevel sees a changed level and attaches a fresh
// solver even if the same level is shown again.
void AutoPlayer::DropSolver() {
    if (m_solver) engine::Node::Destroy(m_solver);
    m_solver = nullptr;
    m_level = nullptr;
}

}  // namespace tessel
