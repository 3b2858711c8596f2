#pragma once

#include <string>

namespace tessel {

class WorldProperties;

// What the menu screens share.
class MenuSupport {
public:
    // When the player opened the game from reminders: one hint for all of them, the
    // "hintAwarded" popup, and the queue emptied. False when there was nothing to award.
    static bool AwardNotificationHint();
    static void PlayButtonClick();
    // The world's name in the player's language.
    static std::string WorldName(const WorldProperties& world);
    // Opens an address of the configuration ("general.privacyPolicyURL", ...): a web address
    // as it is, a document path as the file of that name inside the resources.
    static bool OpenConfiguredAddress(const std::string& key);
    // The form OpenConfiguredAddress hands to the desktop.
    static std::string ResolveAddress(const std::string& address);
};

}  // namespace tessel
