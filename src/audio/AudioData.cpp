/*
 * Parses a JSON resource with a callback that tracks the open containers by depth and drops a
 * member whose name its object already holds. Dropped members are appended to the caller's list,
 * which is not cleared first.
 */
#include "audio/AudioData.h"

#include <set>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "util/Format.h"

namespace tessel {

JSONNode LoadKeepingFirstKeys(std::string_view resourcePath,
                              std::vector<DuplicateKey>& duplicates) {
    const auto text =
        engine::Resources::LoadText(engine::Resources::WithoutExtension(resourcePath));
    if (!text) return JSONNode(engine::Json(nullptr));
    // Containers by depth: the names met so far in each open object, and what it is called.
    struct Nesting {
        std::set<std::string> keys;
        std::string name;
    };
    std::vector<Nesting> levels;
    std::vector<std::string> lastKey;  // by depth: the member name read last
    auto keepFirst = [&](int depth, engine::Json::parse_event_t event, engine::Json& parsed) {
        const size_t d = static_cast<size_t>(depth);
        using Event = engine::Json::parse_event_t;
        if (event == Event::object_start || event == Event::array_start) {
            levels.resize(d + 1);
            // A new container starts with no names, so siblings at the same depth do not share
            // them. Arrays take a level too, which keeps depth and index in step.
            levels[d] = {{}, d < lastKey.size() ? lastKey[d] : std::string()};
        } else if (event == Event::key && d >= 1 && d <= levels.size()) {
            std::string key = parsed.get<std::string>();
            if (lastKey.size() <= d) lastKey.resize(d + 1);
            lastKey[d] = key;
            // Keys are reported one deeper than the object that holds them.
            Nesting& owner = levels[d - 1];
            if (!owner.keys.insert(key).second) {
                // The failed insert leaves the set unchanged: for {"a":1,"b":2,"a":3} the second a
                // is listed with index 2.
                duplicates.push_back({owner.name, std::move(key), owner.keys.size()});
                return false;  // the member and its value are dropped
            }
        }
        return true;
    };
    if (const std::string fault = engine::JsonDepthFault(*text); !fault.empty())
        throw JSONParseError(Format("{0}: JSON text could not be read: {1}", resourcePath, fault));
    try {
        // The two flags make the parser throw on malformed text and skip comments.
        return JSONNode(engine::Json::parse(text->begin(), text->end(), keepFirst, true, true));
    } catch (const engine::Json::exception& e) {
        throw JSONParseError(
            Format("{0}: JSON text could not be read: {1}", resourcePath, e.what()));
    }
}

}  // namespace tessel
