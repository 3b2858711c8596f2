/*
 * Looks up interface text by id in a fixed table and fills in its placeholders.
 */
#include "ui/MenuText.h"

#include <unordered_map>

#include "engine/Log.h"

namespace tessel {

namespace {
// English until the string table arrives.
const std::unordered_map<std::string, std::string>& Interim() {
    static const std::unordered_map<std::string, std::string> table = {
        {"notification-title", "Tessel"},
        {"notification-body", "Your daily puzzle is waiting. Come back for a free hint!"},
        {"notification-action", "Play"},
        {"world-locked-popup-text", "You need {0} more to open this world."},
        {"settings-popup-version-format", "Version {0}"},
        {"settings-popup-id-format", "Player ID: {0}"},
        {"mode-name-basic", "Classic"},
        {"mode-name-premium", "Premium"},
        {"mode-name-rotation", "Rotation"},
    };
    return table;
}
}  // namespace

std::string MenuText::Get(const std::string& id) {
    const auto& table = Interim();
    if (auto it = table.find(id); it != table.end()) return it->second;
    // An unknown id is returned as the text itself, so a missing entry shows as its id.
    return id;
}

std::string MenuText::FormatList(const std::string& id, std::span<const FormatArg> args) {
    const std::string text = Get(id);
    try {
        // The qualified name is needed, as a plain FormatList would find this member first.
        // "Version {0}" with the argument 1.2 becomes "Version 1.2".
        return tessel::FormatList(text, args);
    } catch (const FormatError& e) {
        engine::Log::Warning("The text '" + id + "' does not fit its arguments: " + e.what());
        // On a mismatch the caller still gets the text, with its placeholders left in.
        return text;
    }
}

}  // namespace tessel
