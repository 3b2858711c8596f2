#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tessel {

// Where screens and popups report what the player saw and tapped ("screenShown",
// "popupShown", "buttonClicked"). Nothing listens until the analytics manager plugs itself in
// with SetReporter; until then reports go nowhere.
class UiReports {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using Reporter = std::function<void(const std::string& eventName, const Parameters&)>;

    UiReports() = delete;

    static void ReportEvent(const std::string& eventName, const Parameters& parameters);
    // Replaces the receiver of the reports; an empty reporter silences them again.
    static void SetReporter(Reporter reporter);

private:
    static Reporter& Current();
};

}  // namespace tessel
