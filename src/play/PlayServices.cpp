#include "play/PlayServices.h"

namespace tessel {

PlayServices::Hooks& PlayServices::Current() {
    static Hooks hooks;
    return hooks;
}

void PlayServices::SetHooks(Hooks hooks) {
    Current() = std::move(hooks);
}

void PlayServices::ClearHooks() {
    Current() = Hooks();
}

void PlayServices::PlaySound(const std::string& id, float volume, float pitch) {
    if (const auto& hook = Current().playSound) hook(id, volume, pitch);
}

void PlayServices::Report(const std::string& event, const engine::Json& params) {
    if (const auto& hook = Current().report) hook(event, params);
}

bool PlayServices::IsPopupShowing() {
    if (const auto& hook = Current().isPopupShowing) return hook();
    return false;
}

bool PlayServices::IsFullScreenAdShowing() {
    if (const auto& hook = Current().isFullScreenAdShowing) return hook();
    return false;
}

int PlayServices::HintsLeft() {
    if (const auto& hook = Current().hintsLeft) return hook();
    return 0;
}

void PlayServices::TakeHint() {
    if (const auto& hook = Current().takeHint) hook();
}

void PlayServices::SaveProfile() {
    if (const auto& hook = Current().saveProfile) hook();
}

bool PlayServices::HasCurrentLevel() {
    if (const auto& hook = Current().hasCurrentLevel) return hook();
    return false;
}

bool PlayServices::IsCurrentLevelComplete() {
    if (const auto& hook = Current().isCurrentLevelComplete) return hook();
    return false;
}

void PlayServices::UnlockNextLevel() {
    if (const auto& hook = Current().unlockNextLevel) hook();
}

std::string PlayServices::CurrentWorldId() {
    if (const auto& hook = Current().currentWorldId) return hook();
    return {};
}

}  // namespace tessel
