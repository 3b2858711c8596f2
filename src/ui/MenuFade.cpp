#include "ui/MenuFade.h"

#include "engine/Time.h"

namespace tessel {

namespace {
// Until the fader joins, a fade is only its duration.
double s_start = 0.0;
double s_end = -1.0;

void Start(float duration) {
    s_start = engine::Time::UnscaledTimeSinceStart();
    s_end = s_start + duration;
}
}  // namespace

void MenuFade::Out(float duration) {
    Start(duration);
}

void MenuFade::In(float duration) {
    Start(duration);
}

bool MenuFade::Animating() {
    // A clock that started again (a new engine) ends any fade.
    const double now = engine::Time::UnscaledTimeSinceStart();
    return now >= s_start && now < s_end;
}

}  // namespace tessel
