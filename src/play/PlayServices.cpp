/*
 * Answers each request from puzzle play in two steps: a hook that is set takes the whole call,
 * otherwise it goes to the real manager. Most managers are reached through an instance pointer
 * that is checked for null, while the profile and the current mode are asked directly. The hooks
 * are one shared set, so whoever sets them affects all callers until they are cleared.
 */
#include "play/PlayServices.h"

#include "audio/SoundEffectManager.h"
#include "engine/Singletons.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "services/AdvertisingManager.h"
#include "services/AnalyticsManager.h"
#include "ui/PopupManager.h"
#include "util/Utils.h"

namespace tessel {

// Created on first use and registered once for a reset at the launch lifetime, so hooks do not
// carry over from one launch to the next.
PlayServices::Hooks& PlayServices::Current() {
    static Hooks hooks;
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "PlayServices hooks", engine::Singletons::Lifetime::LAUNCH, [] { hooks = Hooks(); });
    return hooks;
}

void PlayServices::SetHooks(Hooks hooks) {
    // Replaces the whole set: a function left empty in the new hooks also drops the one set
    // before.
    Current() = std::move(hooks);
}

void PlayServices::ClearHooks() {
    Current() = Hooks();
}

void PlayServices::PlaySound(const std::string& id, float volume, float pitch) {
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
    return Profile::instance().player().hints();
}

void PlayServices::TakeHint() {
    // With this hook set, neither the hint count nor the profile is touched.
    if (const auto& hook = Current().takeHint) return hook();
    ProfilePlayer& player = Profile::instance().player();
    player.SetHints(Utils::SaturatingAdd(player.hints(), -1));
    // Saved straight after the change, so the stored profile reflects the hint that was spent.
    Profile::instance().Save(true);
}

void PlayServices::SaveProfile() {
    if (const auto& hook = Current().saveProfile) return hook();
    Profile::instance().Save(true);
}

bool PlayServices::HasCurrentLevel() {
    if (const auto& hook = Current().hasCurrentLevel) return hook();
    // Both the manager and a level in it are needed; a manager with no level loaded gives false.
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
    // Either the manager or its world may be absent; both cases end in an empty id.
    const WorldProperties* world =
        LevelManager::instance ? LevelManager::instance->world() : nullptr;
    return world ? world->GetId() : std::string();
}

Mode PlayServices::CurrentMode() {
    if (const auto& hook = Current().currentMode) return hook();
    return LevelManager::CurrentMode();
}

}  // namespace tessel
