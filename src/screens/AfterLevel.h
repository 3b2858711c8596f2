#pragma once

namespace tessel {

// The steps the game screen takes after a solved level, and which comes next. A level of a
// world: the level-complete popup, a gift pack every few new levels, the rating prompt at the
// end of a world, then the daily-bonus offer when a tier was unlocked or an interstitial while
// the next level starts. A daily-bonus level: its own complete popup, the tier's gift pack,
// an interstitial, and back to where it was opened from.
//
// Only the order lives here, as a function of what is true when a step ends; the game screen
// shows each step and asks for the next one in a single place.
class AfterLevel {
public:
    enum class Step {
        NONE,                  // no level finished, or the sequence is over
        LEVEL_COMPLETE,        // "levelComplete"
        GIFT_PACK,             // "gacha" with the progress pack
        RATING,                // "rateUs"
        DAILY_BONUS,           // "dailyBonus", the tier just unlocked
        INTERSTITIAL,          // an interstitial; the next level starts beneath it
        NEXT_LEVEL,            // the next level, or the world list after the last
        PLAY_DAILY_BONUS,      // the daily-bonus level the player chose
        DAILY_LEVEL_COMPLETE,  // "dailyBonusLevelComplete"
        DAILY_GIFT_PACK,       // "gacha" with the tier's pack
        DAILY_INTERSTITIAL,    // an interstitial, then back
        BACK,                  // back where the daily-bonus level was opened from
    };

    // What is true as a step ends.
    struct Facts {
        bool newLevel = false;           // solved for the first time
        bool giftDue = false;            // the levels completed reached a gift pack
        bool askRating = false;          // the last level of a world, not yet rated
        bool tierUnlocked = false;       // a daily-bonus tier was unlocked on the way
        bool interstitialReady = false;  // an interstitial can be shown
        bool dailyBonusChosen = false;   // the daily-bonus offer was taken, with a tier
    };

    static Step First(bool dailyBonusLevel) {
        return dailyBonusLevel ? Step::DAILY_LEVEL_COMPLETE : Step::LEVEL_COMPLETE;
    }
    // The step after `done`; NONE after the last.
    static Step Next(Step done, const Facts& facts);
    // The popup a step shows; null for a step that shows none.
    static const char* Popup(Step step);
    // The name of a step, for messages and tests.
    static const char* Name(Step step);
};

}  // namespace tessel
