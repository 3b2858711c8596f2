/*
 * Decides the order of the steps after a solved level as a pure function of the step just ended
 * and the current facts. It keeps no state, so the caller holds the current step and passes it
 * back to Next until NONE comes out. Popup and Name turn a step into text and have no influence on
 * the order.
 */
#include "screens/AfterLevel.h"

namespace tessel {

namespace {

using Step = AfterLevel::Step;

// Once the popups of the solved level are over: the daily-bonus offer when a tier opened, or
// the next level with an interstitial when one is ready.
Step Onwards(const AfterLevel::Facts& facts) {
    // The offer outranks the advertisement: with both facts true, DAILY_BONUS is returned and no
    // interstitial follows on that path.
    if (facts.tierUnlocked) return Step::DAILY_BONUS;
    return facts.interstitialReady ? Step::INTERSTITIAL : Step::NEXT_LEVEL;
}

}  // namespace

// With a new level and giftDue, askRating, tierUnlocked and dailyBonusChosen all true, the path is
// LEVEL_COMPLETE, GIFT_PACK, RATING, DAILY_BONUS, PLAY_DAILY_BONUS, then NONE.
AfterLevel::Step AfterLevel::Next(Step done, const Facts& facts) {
    switch (done) {
        case Step::LEVEL_COMPLETE:
            // The gift is tested before the rating, as GIFT_PACK can still lead on to RATING but
            // not the other way round. A replayed level skips both, even if their facts are true.
            if (facts.newLevel && facts.giftDue) return Step::GIFT_PACK;
            if (facts.newLevel && facts.askRating) return Step::RATING;
            return Onwards(facts);
        case Step::GIFT_PACK:
            // newLevel is not tested again, since Next leads to GIFT_PACK only when it was true.
            return facts.askRating ? Step::RATING : Onwards(facts);
        case Step::RATING:
            // The player has just answered a prompt: no advertisement straight after it.
            return facts.tierUnlocked ? Step::DAILY_BONUS : Step::NEXT_LEVEL;
        case Step::DAILY_BONUS:
            return facts.dailyBonusChosen ? Step::PLAY_DAILY_BONUS : Step::NEXT_LEVEL;
        case Step::INTERSTITIAL:
            return Step::NEXT_LEVEL;
        case Step::DAILY_LEVEL_COMPLETE:
            return Step::DAILY_GIFT_PACK;
        case Step::DAILY_GIFT_PACK:
            return facts.interstitialReady ? Step::DAILY_INTERSTITIAL : Step::BACK;
        case Step::DAILY_INTERSTITIAL:
            return Step::BACK;
        // These steps end the sequence. They are listed instead of covered by a default, so a
        // compiler can warn when a new step is not handled.
        case Step::NONE:
        case Step::NEXT_LEVEL:
        case Step::PLAY_DAILY_BONUS:
        case Step::BACK:
            break;
    }
    return Step::NONE;
}

const char* AfterLevel::Popup(Step step) {
    switch (step) {
        case Step::LEVEL_COMPLETE:
            return "levelComplete";
        case Step::GIFT_PACK:
        // Both gift packs open the same popup, so its name alone does not tell the two steps
        // apart; Name does.
        case Step::DAILY_GIFT_PACK:
            return "gacha";
        case Step::RATING:
            return "rateUs";
        case Step::DAILY_BONUS:
            return "dailyBonus";
        case Step::DAILY_LEVEL_COMPLETE:
            return "dailyBonusLevelComplete";
        default:
            return nullptr;
    }
}

const char* AfterLevel::Name(Step step) {
    switch (step) {
        case Step::NONE:
            return "none";
        case Step::LEVEL_COMPLETE:
            return "levelComplete";
        case Step::GIFT_PACK:
            return "giftPack";
        case Step::RATING:
            return "rating";
        case Step::DAILY_BONUS:
            return "dailyBonus";
        case Step::INTERSTITIAL:
            return "interstitial";
        case Step::NEXT_LEVEL:
            return "nextLevel";
        case Step::PLAY_DAILY_BONUS:
            return "playDailyBonus";
        case Step::DAILY_LEVEL_COMPLETE:
            return "dailyBonusLevelComplete";
        case Step::DAILY_GIFT_PACK:
            return "dailyGiftPack";
        case Step::DAILY_INTERSTITIAL:
            return "dailyInterstitial";
        case Step::BACK:
            return "back";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace tessel
