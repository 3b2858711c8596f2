#pragma once

#include <string>
#include <vector>

#include "level/Mode.h"
#include "level/Move.h"
#include "progress/ProfileEntry.h"

namespace tessel {

// "levelInProgress": the pieces the player has laid on the level they are playing, so a closed
// window, a crash or a closed tab gives the level back as it was left. Only one level is kept;
// it is named by mode, world, place in the world and the level's own identifier, so a changed
// level file is noticed.
//
// A profile without the section (every profile of an older game) loads as no level in
// progress, and an empty section is not written at all. A section in a form this game cannot
// read is dropped with a note in the log; it never fails the rest of the profile.
class ProfileLevelInProgress : public ProfileEntry {
public:
    // Which level the pieces lie on.
    struct Place {
        Mode mode = Mode::BASIC;
        std::string world;
        int level = 0;   // index in the world
        std::string id;  // the level's identifier

        bool operator==(const Place&) const = default;
    };

    ProfileLevelInProgress() { Reset(); }

    void Reset() override;
    void Load(const JSONNode& data, int version) override;
    // JSON null when no level is in progress: the profile then leaves the key out.
    engine::Json Save(engine::DateTime timestamp) override;
    const std::string& key() const override;

    bool empty() const { return m_moves.empty(); }
    const Place& place() const { return m_place; }
    const std::vector<Move>& moves() const { return m_moves; }
    // The pieces laid on the level at `place`; no moves clears the record.
    void Keep(const Place& place, std::vector<Move> moves);
    void Clear() { Reset(); }

private:
    Place m_place;
    std::vector<Move> m_moves;
};

}  // namespace tessel
