#include "ui/framework/MenuFade.h"

#include "engine/Singletons.h"
#include "engine/Time.h"
#include "ui/framework/Fader.h"

namespace tessel {

namespace {
// Without a fader (a screen tried out on its own) a fade is only its duration.
double s_start = 0.0;
double s_end = -1.0;

void Wait(float duration) {
    [[maybe_unused]] static const bool once =
        engine::Singletons::Register("MenuFade wait", engine::Singletons::Lifetime::RUN, [] {
            s_start = 0.0;
            s_end = -1.0;
        });
    s_start = engine::Time::UnscaledTimeSinceStart();
    s_end = s_start + duration;
}
}  // namespace

void MenuFade::Out(float duration) {
    if (Fader* fader = Fader::instance) {
        fader->FadeOut(duration);
    } else {
        Wait(duration);
    }
}

void MenuFade::In(float duration) {
    if (Fader* fader = Fader::instance) {
        fader->FadeIn(duration);
    } else {
        Wait(duration);
    }
}

bool MenuFade::Animating() {
    if (const Fader* fader = Fader::instance) return fader->animating();
    // A clock that started again (a new engine) ends any fade.
    const double now = engine::Time::UnscaledTimeSinceStart();
    return now >= s_start && now < s_end;
}

}  // namespace tessel
