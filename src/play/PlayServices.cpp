/*
 * Gives play code a single way to sounds, analytics, popups, adverts, hints and level progress.
 * Each call goes to its hook when one is set and otherwise to the game's own manager, so a screen
 * can replace just the services it needs to. The managers that may be absent are checked for, with
 * a neutral answer or no action in their place. The last two functions keep a half-played level's
 * moves in the profile, tied to the place of the level they belong to.
 */
#include "play/PlayServices.h"

#include "audio/SoundEffectManager.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/PopupManager.h"

namespace tessel {

namespace {

// Where `level` sits as the level manager's current level; none when it is not that level.
std::optional<ProfileLevelInProgress::Place> CurrentPlace(const LevelProperties& level) {
    const LevelManager* levels = LevelManager::instance;
    if (!levels || !levels->level() || !levels->world()) return std::nullopt;
    // Index and id must both agree, so a level that took over another's index under a new id does
    // not count as the same one.
    if (levels->level()->GetIndex() != level.GetIndex() ||
        levels->level()->GetId() != level.GetId())
        return std::nullopt;
    return ProfileLevelInProgress::Place{LevelManager::CurrentMode(), levels->world()->GetId(),
                                         level.GetIndex(), level.GetId()};
}

}  // namespace

PlayServices::Hooks& PlayServices::Current() {
    // Created on first use, together with the registered reset that puts back an empty set.
    static Hooks hooks;
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "PlayServices hooks", engine::Singletons::Lifetime::LAUNCH, [] { hooks = Hooks(); });
    return hooks;
}

void PlayServices::SetHooks(Hooks hooks) {
    // Replaces the whole set: a hook left unset in the new one falls back to the game's manager,
    // even if the old set had it.
    Current() = std::move(hooks);
}

void PlayServices::ClearHooks() {
    Current() = Hooks();
}

void PlayServices::PlaySound(const std::string& id, float volume, float pitch) {
    // The reference points into the current set, so a hook must not replace or clear the hooks
    // while it runs.
    if (const auto& hook = Current().playSound) return hook(id, volume, pitch);
    if (SoundEffectManager::instance)
        SoundEffectManager::instance->Play(id, {}, nullptr, false, false, volume, pitch, nullptr);
}

void PlayServices::Report(const std::string& event, const AnalyticsParameters& params) {
    if (const auto& hook = Current().report) return hook(event, params);
    if (AnalyticsManager::instance) AnalyticsManager::instance->ReportEvent(event, params);
}

bool PlayServices::IsPopupShowing() {
    if (const auto& hook = Current().isPopupShowing) return hook();
    return PopupManager::instance && PopupManager::instance->showing();
}

bool PlayServices::IsFullScreenAdShowing() {
    if (const auto& hook = Current().isFullScreenAdShowing) return hook();
    return AdvertisingManager::instance && AdvertisingManager::instance->fullScreenAdShowing();
}

int PlayServices::HintsLeft() {
    if (const auto& hook = Current().hintsLeft) return hook();
    // Without a hook the profile has to exist by now; the same goes for taking a hint and saving.
    return Profile::instance->player().hints();
}

void PlayServices::TakeHint() {
    if (const auto& hook = Current().takeHint) return hook();
    ProfilePlayer& player = Profile::instance->player();
    // A hint is spent as a grant of -1 and saved at once, so the new count is stored with the
    // profile straight away.
    player.GrantHints(-1);
    Profile::instance->Save(true);
}

void PlayServices::SaveProfile() {
    if (const auto& hook = Current().saveProfile) return hook();
    Profile::instance->Save(true);
}

bool PlayServices::HasCurrentLevel() {
    if (const auto& hook = Current().hasCurrentLevel) return hook();
    return LevelManager::instance && LevelManager::instance->level();
}

bool PlayServices::IsCurrentLevelComplete() {
    if (const auto& hook = Current().isCurrentLevelComplete) return hook();
    return LevelManager::instance && LevelManager::instance->IsCurrentLevelComplete();
}

void PlayServices::UnlockNextLevel() {
    if (const auto& hook = Current().unlockNextLevel) return hook();
    if (LevelManager::instance) LevelManager::instance->UnlockNextLevel();
}

std::string PlayServices::CurrentWorldId() {
    if (const auto& hook = Current().currentWorldId) return hook();
    const WorldProperties* world =
        LevelManager::instance ? LevelManager::instance->world() : nullptr;
    // An empty id means that there is no level manager or no current world.
    return world ? world->GetId() : std::string();
}

Mode PlayServices::CurrentMode() {
    if (const auto& hook = Current().currentMode) return hook();
    return LevelManager::CurrentMode();
}

}  // namespace tessel

namespace tessel {

// Returns the kept moves only when they belong to exactly this level, in this mode and world. If
// the level is not the current one, or nothing is kept, the profile is left alone.
std::optional<std::vector<Move>> PlayServices::KeptMoves(const LevelProperties& level) {
    if (const auto& hook = Current().keptMoves) return hook(level);
    const std::optional<ProfileLevelInProgress::Place> place = CurrentPlace(level);
    ProfileLevelInProgress& kept = Profile::instance->levelInProgress();
    if (!place || kept.empty()) return std::nullopt;
    // Mode, world, index and id are compared together; past this line the kept moves belong
    // somewhere else and will be dropped.
    if (kept.place() == *place) return kept.moves();
    const ProfileLevelInProgress::Place& was = kept.place();
    // Same mode, world and index but a different id means the level itself was exchanged, which
    // deserves a warning; simply moving on to another level does not. The index counts from 0, so
    // index 4 is reported as level 5.
    if (was.mode == place->mode && was.world == place->world && was.level == place->level) {
        engine::Log::Warning("The pieces kept for level " + std::to_string(place->level + 1) +
                             " of '" + place->world + "' were dropped: the level is now '" +
                             place->id + "', not '" + was.id + "'");
    }
    // The player went on to another level: the one left behind starts afresh.
    kept.Clear();
    // Saved right away, so the dropped moves do not come back from the stored profile at the next
    // start.
    Profile::instance->Save(true);
    return std::nullopt;
}

void PlayServices::KeepMoves(const LevelProperties& level, const std::vector<Move>& moves) {
    if (const auto& hook = Current().keepMoves) return hook(level, moves);
    const std::optional<ProfileLevelInProgress::Place> place = CurrentPlace(level);
    // Moves of a level that is not the current one have no place to be filed under and are
    // ignored.
    if (!place) return;
    ProfileLevelInProgress& kept = Profile::instance->levelInProgress();
    // Nothing on the board and nothing kept needs no save. An empty list still goes on when moves
    // are kept, so that clearing the board reaches the profile too.
    if (moves.empty() && kept.empty()) return;
    kept.Keep(*place, moves);
    Profile::instance->Save(true);
}

}  // namespace tessel
