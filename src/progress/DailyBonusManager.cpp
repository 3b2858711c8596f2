/*
 * Opens daily-bonus tiers as levels of the normal game are reached, hands out one level per claim,
 * and records claims in the profile. Init fills the tier list and its index by identifier and then
 * runs the unlock pass; later the level-complete event runs the same pass. Unlock flags, claim
 * counts and next dates live in the profile, so it must exist before Init, and a status is worked
 * out afresh on each query. Loading and claiming are separate steps: LoadLevel picks its level
 * from the claim count, so repeated loads give the same one until Claim moves the count.
 */
#include "progress/DailyBonusManager.h"

#include <exception>
#include <stdexcept>

#include "data/JSONUtils.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "level/LevelEvents.h"
#include "progress/Profile.h"
#include "util/Format.h"

namespace tessel {

namespace {
// The reference points into the profile, so a caller's writes land there directly. Queries look
// the record up themselves instead and take a missing one as locked.
ProfileDailyBonus::Tier& StoredTier(const std::string& id) {
    ProfileDailyBonus& section = Profile::instance->dailyBonus();
    if (ProfileDailyBonus::Tier* tier = section[id]) return *tier;
    return section.SetTier(id, ProfileDailyBonus::Tier{});
}
}  // namespace

DailyBonusManager::DailyBonusManager() {
    if (!instance) instance = this;
}

DailyBonusManager::~DailyBonusManager() {
    // The test keeps the end of a second manager from clearing the pointer to the first.
    if (instance == this) instance = nullptr;
}

void DailyBonusManager::OnEnable() {
    ListenToLevelComplete();
}

void DailyBonusManager::OnDisable() {
    StopListeningToLevelComplete();
}

void DailyBonusManager::ListenToLevelComplete() {
    // A token other than 0 means the handler is already subscribed; a second subscription would
    // run the unlock pass twice per level.
    if (m_levelCompleteToken) return;
    // The level itself is ignored, because the pass compares every tier with the profile anyway.
    m_levelCompleteToken = LevelEvents::OnComplete.Subscribe(
        *this, [this](Level*, bool previouslyCompleted) { OnLevelComplete(previouslyCompleted); });
}

void DailyBonusManager::StopListeningToLevelComplete() {
    LevelEvents::OnComplete.Unsubscribe(&m_levelCompleteToken);
}

void DailyBonusManager::Init() {
    if (!ReadTiers()) return;
    // False means "newly solved", which keeps the pass from returning at once. It opens tiers
    // whose threshold was already reached before this start.
    OnLevelComplete(false);
    m_initialized = true;
}

bool DailyBonusManager::ReadTiers() {
    m_tiers.clear();
    m_tiersByID.clear();
    // It points into the list just cleared, so it must go too.
    m_currentTier = nullptr;
    // Set before anything can fail, so even a failed read ends the blanket "true" of IsUnlocked
    // and IsAvailable; from then on they judge by the tiers held.
    m_mapBuilt = true;
    try {
        const JSONNode root = JSONUtils::LoadResource(PATH);
        if (root == nullptr) throw std::runtime_error("there is no such file");
        const JSONNode list = root["tiers"];
        if (!list.IsObject()) throw std::runtime_error("there is no \"tiers\" object");
        // Filled in place, so the map's positions and currentTier stay good.
        m_tiers.reserve(list.Count());
        for (const auto& entry : list) {
            const std::string id(entry.key);
            // A duplicate ends the read, but the tiers stored before it stay in the list.
            if (m_tiersByID.contains(id))
                throw std::runtime_error(Format("the tier '{0}' is listed twice", id));
            m_tiersByID.emplace(id, m_tiers.size());
            m_tiers.push_back(DailyBonusTier::FromJSON(id, entry.value));
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(
            Format("Could not read the daily-bonus tiers from {0}: {1}", PATH, e.what()));
        return false;
    }
    // A tier whose world holds no daily levels could never be played.
    if (const LevelManager* levels = LevelManager::instance) {
        // This only warns: the tier stays listed, and LoadLevel refuses it later. LevelManager
        // must have read its worlds by now, or every tier would be reported.
        for (const DailyBonusTier& tier : m_tiers) {
            const WorldProperties* world = levels->GetWorld(LevelManager::Mode::DAILY, tier.world);
            if (!world || world->GetLevels().empty()) {
                engine::Log::Warning(
                    Format("The daily-bonus tier '{0}' names no daily world "
                           "with levels ('{1}')",
                           tier.id, tier.world));
            }
        }
    }
    return true;
}

// The pointer leads into the tier list and holds until the tiers are read again.
const DailyBonusTier* DailyBonusManager::GetTier(std::string_view id) const {
    if (id.empty()) return nullptr;
    const auto found = m_tiersByID.find(id);
    return found == m_tiersByID.end() ? nullptr : &m_tiers[found->second];
}

DailyBonusTier::Status DailyBonusManager::GetStatus(std::string_view id) const {
    const DailyBonusTier* tier = GetTier(id);
    if (!tier) return DailyBonusTier::Status::LOCKED;
    const ProfileDailyBonus::Tier* record = Profile::instance->dailyBonus()[tier->id];
    if (!record || !record->unlocked) return DailyBonusTier::Status::LOCKED;
    // The bound is inclusive: after a claim on 5 March the tier is SOLVED through 23:59 and READY
    // from exactly 00:00 on 6 March.
    return record->nextAvailable <= engine::Clock::Now() ? DailyBonusTier::Status::READY
                                                         : DailyBonusTier::Status::SOLVED;
}

bool DailyBonusManager::IsUnlocked() const {
    if (!m_mapBuilt) return true;
    const ProfileDailyBonus& section = Profile::instance->dailyBonus();
    for (const DailyBonusTier& tier : m_tiers) {
        // A tier claimed today still counts here, unlike in IsAvailable.
        const ProfileDailyBonus::Tier* record = section[tier.id];
        if (record && record->unlocked) return true;
    }
    return false;
}

bool DailyBonusManager::IsAvailable() const {
    if (!m_mapBuilt) return true;
    for (const DailyBonusTier& tier : m_tiers) {
        if (GetStatus(tier.id) == DailyBonusTier::Status::READY) return true;
    }
    return false;
}

const LevelProperties* DailyBonusManager::LoadLevel(std::string_view id) {
    const DailyBonusTier* tier = GetTier(id);
    if (!tier) return nullptr;
    LevelManager* levels = LevelManager::instance;
    const WorldProperties* world =
        levels ? levels->GetWorld(LevelManager::Mode::DAILY, tier->world) : nullptr;
    if (!world || world->GetLevels().empty()) {
        engine::Log::Warning(
            Format("The daily-bonus tier '{0}' names no daily world with levels "
                   "('{1}')",
                   tier->id, tier->world));
        return nullptr;
    }
    // Nothing is changed before the checks above, so a tier without levels leaves the current
    // position alone. Mode and world must be set before the final call, which takes its index
    // within the current world.
    m_currentTier = tier;
    levels->SetMode(LevelManager::Mode::DAILY);
    levels->SetWorld(world);
    // Above 0, since an empty world was turned away, so the remainder below is defined. With 5
    // levels, 7 claims give index 2, and -1 gives -1 + 5 = 4.
    const int count = static_cast<int>(world->GetLevels().size());
    const ProfileDailyBonus::Tier* record = Profile::instance->dailyBonus()[tier->id];
    const int claims = record ? record->level : 0;
    // One level per claim, round and round the world (a negative count from a hand-edited
    // profile included).
    return levels->LoadLevel(((claims % count) + count) % count);
}

void DailyBonusManager::Claim(std::string_view id) {
    const DailyBonusTier* tier = GetTier(id);
    if (!tier) return;
    ProfileDailyBonus::Tier& record = StoredTier(tier->id);
    const engine::DateTime today = engine::Clock::Now().Date();
    // Counted from the start of today, not from the time of the claim: 18:30 on 5 March gives
    // 00:00 on 6 March. If the date range ends there, the last possible date is used.
    record.nextAvailable = today.AddDays(1).value_or(engine::DateTime(engine::DateTime::MAX_TICKS));
    record.level += 1;
    Profile::instance->Save();
}

// Goes over all tiers, since one level may be the threshold of several.
void DailyBonusManager::OnLevelComplete(bool previouslyCompleted) {
    if (previouslyCompleted) return;
    ProfileProgress& progress = Profile::instance->progress();
    for (const DailyBonusTier& tier : m_tiers) {
        ProfileDailyBonus::Tier& record = StoredTier(tier.id);
        if (record.unlocked) continue;
        const auto& threshold = tier.unlockThreshold;
        const ProfileProgress::Status status =
            progress.GetLevelStatus(threshold.mode, threshold.world, threshold.levelIndex);
        // Any other status will do, so the threshold level needs to be reached, not solved.
        if (status == ProfileProgress::Status::LOCKED) continue;
        record.unlocked = true;
        Profile::instance->Save();
        // Raised after the flag is set and saved, so a listener already sees the tier as open. The
        // argument refers into the list being walked, so a listener must not read the tiers again.
        OnTierUnlocked.Raise(tier);
    }
}

}  // namespace tessel
