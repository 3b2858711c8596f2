#include "screens/GameLinks.h"

namespace tessel {

std::string GameStrings::Get(const std::string& key) {
    return key;
}

void GameFade::FadeIn(float) {}
void GameFade::FadeOut(float) {}
bool GameFade::Animating() {
    return false;
}

int GameNotifications::Received() {
    return 0;
}
void GameNotifications::Clear() {}

}  // namespace tessel
