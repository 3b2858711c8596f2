#pragma once

#include <any>
#include <optional>
#include <string>

#include "services/AnalyticsLoggerBase.h"
#include "ui/framework/Popup.h"

namespace tessel {

// The one door from the screens and popups to the managers they share: popups, screens, sound
// effects and analytics. Screens live only in the "Main" scene, which starts every one of these
// managers, so a call with one missing stops the game naming it rather than doing nothing.
class ScreenServices {
public:
    ScreenServices() = delete;

    static void ShowPopup(const std::string& name, const Popup::ClosedCallback& callback = {},
                          const Param& param = std::nullopt);
    // With {paramKey: paramValue}.
    static void ShowPopup(const std::string& name, const Popup::ClosedCallback& callback,
                          const char* paramKey, std::any paramValue);
    static void SetScreen(const std::string& name, bool resetNavigation);

    static void PlaySound(const std::string& id);

    static void Report(const std::string& event, const AnalyticsParameters& parameters = {});
    static void Report(const std::string& event, const std::string& key, AnalyticsValue value);
    static void Report(const std::string& event, const std::string& key0, AnalyticsValue value0,
                       const std::string& key1, AnalyticsValue value1);
};

}  // namespace tessel
