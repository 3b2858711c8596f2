/*
 * Forwards popup, screen, sound and analytics requests to their manager singletons, so that menu
 * code needs only one class for them. Nothing is stored or checked on the way: the manager behind
 * a call must exist before the call is made.
 */
#include "screens/ScreenServices.h"

#include <utility>

#include "audio/SoundEffectManager.h"
#include "services/AnalyticsManager.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"

namespace tessel {

void ScreenServices::ShowPopup(const std::string& name, const Popup::ClosedCallback& callback,
                               const Param& param) {
    PopupManager::instance->Show(name, callback, param);
}

// Takes a single key and value instead of a whole parameter map. The value is held in a std::any,
// so the popup must read it back as exactly the type that was passed.
void ScreenServices::ShowPopup(const std::string& name, const Popup::ClosedCallback& callback,
                               const char* paramKey, std::any paramValue) {
    PopupManager::instance->Show(name, callback, paramKey, std::move(paramValue));
}

void ScreenServices::SetScreen(const std::string& name, bool resetNavigation) {
    ScreenManager::instance->SetScreen(name, resetNavigation);
}

void ScreenServices::PlaySound(const std::string& id) {
    SoundEffectManager::instance->Play(id);
}

void ScreenServices::Report(const std::string& event, const AnalyticsParameters& parameters) {
    AnalyticsManager::instance->ReportEvent(event, parameters);
}

void ScreenServices::Report(const std::string& event, const std::string& key,
                            AnalyticsValue value) {
    // The value was taken by copy, so it can be moved on.
    AnalyticsManager::instance->ReportEvent(event, key, std::move(value));
}

void ScreenServices::Report(const std::string& event, const std::string& key0,
                            AnalyticsValue value0, const std::string& key1, AnalyticsValue value1) {
    AnalyticsManager::instance->ReportEvent(event, key0, std::move(value0), key1,
                                            std::move(value1));
}

}  // namespace tessel
