/*
 * Holds static helpers for the menus: the reminder hint, the click sound, world names and opening
 * configured addresses. They keep no state of their own and work through the shared managers and
 * the profile.
 */
#include "screens/MenuSupport.h"

#include <filesystem>

#include "audio/SoundEffectManager.h"
#include "data/Config.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/WorldProperties.h"
#include "progress/Profile.h"
#include "screens/ScreenServices.h"
#include "services/AnalyticsManager.h"
#include "services/NotificationManager.h"
#include "ui/framework/PopupManager.h"
#include "ui/widgets/MenuText.h"

namespace tessel {

bool MenuSupport::AwardNotificationHint() {
    NotificationManager* manager = NotificationManager::instance;
    if (!manager || manager->notifications().empty()) return false;
    ProfilePlayer& player = Profile::instance->player();
    // Reported before the grant, so that hintsBefore is the old count.
    ScreenServices::Report("localNotificationHintAwarded", "hintsBefore", player.hints());
    player.GrantHints(1);
    Profile::instance->Save();
    ScreenServices::ShowPopup("hintAwarded");
    // WhileIdle of the main screen calls this repeatedly; emptying the queue is what keeps the
    // next call from awarding again.
    manager->notifications().clear();
    return true;
}

void MenuSupport::PlayButtonClick() {
    ScreenServices::PlaySound("buttonClick");
}

std::string MenuSupport::WorldName(const WorldProperties& world) {
    return MenuText::Get(world.GetName());
}

std::string MenuSupport::ResolveAddress(const std::string& address) {
    // Any colon marks the address as complete, and it is returned unchanged, as an empty one is. A
    // path such as docs/../terms.html becomes a file address for terms.html directly under the
    // resource root.
    if (address.empty() || address.find(':') != std::string::npos) return address;
    std::error_code ec;
    const auto root = std::filesystem::absolute(engine::Resources::Root(), ec);
    return "file://" + (root / address).lexically_normal().string();
}

bool MenuSupport::OpenConfiguredAddress(const std::string& key) {
    const std::string address = Config::instance->GetValue<std::string>(key, "");
    if (address.empty()) {
        engine::Log::Warning("No address is set for '" + key + "'");
        return false;
    }
    return engine::Application::OpenURL(ResolveAddress(address));
}

}  // namespace tessel
