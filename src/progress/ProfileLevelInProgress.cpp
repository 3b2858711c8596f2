/*
 * Keeps one level's laid pieces in memory and carries them to and from the profile's JSON. Keep
 * and Load both end in the same two fields, with Load passing what it has checked through Keep,
 * and Save writes those fields in the form Load accepts. An empty move list is the sole mark that
 * no level is in progress, so the place is reset along with it.
 */
#include "progress/ProfileLevelInProgress.h"

#include <limits>
#include <optional>

#include "engine/Json.h"
#include "engine/Log.h"

namespace tessel {

namespace {

// A whole number of the document within int range, or nothing.
std::optional<int> ReadInt(const JSONNode& node) {
    // Text such as "3" is refused here rather than converted, so a wrong type counts as damage.
    if (!node.IsNumber()) return std::nullopt;
    const double value = node.AsDouble();
    // The range test has to come before the cast, since converting a double outside int's range is
    // undefined. Written as a negated "inside" test, it also refuses NaN, for which both
    // comparisons are false.
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        return std::nullopt;
    // The cast cuts off a fraction, and comparing back reveals it: 2.5 becomes 2, which differs,
    // so nothing is returned, while 2.0 gives 2.
    const int whole = static_cast<int>(value);
    if (static_cast<double>(whole) != value) return std::nullopt;
    return whole;
}

}  // namespace

void ProfileLevelInProgress::Reset() {
    m_place = Place();
    m_moves.clear();
}

void ProfileLevelInProgress::Keep(const Place& place, std::vector<Move> moves) {
    // A place without moves would be a state that empty() and Save treat as no level, so the place
    // is not stored either.
    if (moves.empty()) {
        Reset();
        return;
    }
    m_place = place;
    m_moves = std::move(moves);
}

void ProfileLevelInProgress::Load(const JSONNode& data, int /*version*/) {
    // Resetting first means a null section leaves no pieces from an earlier load behind.
    Reset();
    if (data == nullptr) return;
    // What the player had laid out is a convenience: a section that cannot be read costs only
    // that, never the rest of the profile.
    const auto drop = [this](const std::string& why) {
        Reset();
        engine::Log::Warning("The level in progress in the profile was dropped: " + why);
    };
    if (!data.IsObject()) return drop("it is not a JSON object");
    const std::optional<Mode> mode =
        data["mode"].IsString() ? TryParseMode(data["mode"].AsString()) : std::nullopt;
    if (!mode) return drop("its mode is not one of the game's");
    const std::optional<int> level = ReadInt(data["level"]);
    if (!data["world"].IsString() || !data["id"].IsString() || !level || *level < 0)
        return drop("it does not name a level");
    const JSONNode pieces = data["pieces"];
    if (!pieces.IsArray()) return drop("it has no list of pieces");
    std::vector<Move> moves;
    for (size_t i = 0; i < pieces.Count(); ++i) {
        const JSONNode entry = pieces[i];
        const std::optional<int> piece = ReadInt(entry["piece"]);
        const std::optional<int> x = ReadInt(entry["x"]);
        const std::optional<int> y = ReadInt(entry["y"]);
        const std::optional<int> turns = ReadInt(entry["turns"]);
        // One bad piece drops the whole list; a partial layout is never restored.
        if (!piece || !x || !y || !turns) return drop("piece " + std::to_string(i) + " is damaged");
        moves.push_back({*piece, {*x, *y}, *turns});
    }
    // An empty list of pieces passes the checks above and becomes no level in progress inside
    // Keep, without a warning.
    Keep({*mode, data["world"].AsString(), *level, data["id"].AsString()}, std::move(moves));
}

engine::Json ProfileLevelInProgress::Save(engine::DateTime /*timestamp*/) {
    if (m_moves.empty()) return nullptr;
    engine::Json node = engine::Json::object();
    node["mode"] = ModeName(m_place.mode);
    node["world"] = m_place.world;
    node["level"] = m_place.level;
    node["id"] = m_place.id;
    engine::Json pieces = engine::Json::array();
    for (const Move& move : m_moves) {
        engine::Json piece = engine::Json::object();
        piece["piece"] = move.piece;
        piece["x"] = move.cell.x;
        piece["y"] = move.cell.y;
        piece["turns"] = move.turns;
        pieces.push_back(std::move(piece));
    }
    node["pieces"] = std::move(pieces);
    return node;
}

const std::string& ProfileLevelInProgress::key() const {
    static const std::string KEY = "levelInProgress";
    return KEY;
}

}  // namespace tessel
