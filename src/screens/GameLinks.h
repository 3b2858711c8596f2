#pragma once

#include <string>

namespace tessel {

// The game screen's and reward popups' way to the string table and the sound effects, kept in
// one place.
namespace GameStrings {
// The text of `key` in the player's language.
std::string Get(const std::string& key);
}  // namespace GameStrings

// Plays a sound effect by its identifier, when there is a sound manager.
void PlayEffect(const std::string& id);

}  // namespace tessel
