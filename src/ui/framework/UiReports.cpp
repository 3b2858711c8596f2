#include "ui/framework/UiReports.h"

#include "engine/Singletons.h"

namespace tessel {

UiReports::Reporter& UiReports::Current() {
    static Reporter reporter;
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "UiReports reporter", engine::Singletons::Lifetime::RUN, [] { reporter = nullptr; });
    return reporter;
}

void UiReports::ReportEvent(const std::string& eventName, const Parameters& parameters) {
    // A copy, so a reporter may replace itself while it reports.
    if (const Reporter reporter = Current()) reporter(eventName, parameters);
}

void UiReports::SetReporter(Reporter reporter) {
    Current() = std::move(reporter);
}

}  // namespace tessel
