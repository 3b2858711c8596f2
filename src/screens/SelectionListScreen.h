#pragma once

#include <string>

#include "screens/FadingMenuScreen.h"

namespace tessel {

// A list the player picks from (worlds, levels): it fades in, waits for a pick or back, and
// fades out to the picked screen, or one step back.
class SelectionListScreen : public FadingMenuScreen {
protected:
    // Where back leads when there is no screen to go back to.
    virtual const char* FallbackScreen() const = 0;
    // Puts the list where the player's place is in sight.
    virtual void PositionScrollView() = 0;
    // Whether the list is held in place while it fades in.
    virtual bool HoldsPositionWhileFadingIn() const { return false; }

    void OnButtonClicked(const std::string& name) override;
    void BeforeFadeIn() override { PositionScrollView(); }
    void WhileFadingIn() override;
    void WhileIdle() override;
    // An empty `next` is one step back.
    void Finish(const std::string& next) override;
};

}  // namespace tessel
