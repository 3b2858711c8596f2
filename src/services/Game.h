#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace tessel {

// The main scene's root: reports the start of the session once analytics is ready.
class Game : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void OnAnalyticsInitialized();
    engine::Event<>::Token m_subscription = 0;
};

}  // namespace tessel
