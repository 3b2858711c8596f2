#include "ui/widgets/MenuText.h"

#include "engine/Log.h"
#include "localisation/StringManager.h"

namespace tessel {

std::string MenuText::Get(const std::string& id) {
    const StringManager* strings = StringManager::instance;
    if (!strings) return id;
    return strings->GetString(id).value_or(id);
}

std::string MenuText::FormatList(const std::string& id, std::span<const FormatArg> args) {
    const StringManager* strings = StringManager::instance;
    if (!strings) return id;
    // A text whose placeholders do not fit comes back as written.
    return strings->FormatString(id, args).value_or(id);
}

}  // namespace tessel
