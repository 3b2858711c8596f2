/*
 * Loads a language index and the string files it names into one table, and answers plain and
 * formatted text lookups from it. Init reads the index, settles which language is wanted and hands
 * it to LoadLanguage, which fills the table, sets the title face and raises OnLanguageChanged.
 * FormatString builds on GetString, and both give nothing until a load has succeeded. The language
 * override is static, so it is shared by successive managers and has to be set before Init to
 * count.
 */
#include "localisation/StringManager.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

#include "audio/AudioData.h"
#include "data/JSONNode.h"
#include "data/JSONUtils.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "engine/TextMetrics.h"
#include "progress/Profile.h"

namespace tessel {

void StringManager::SetLanguageOverride(std::string id) {
    // The static local makes the registration run on the first call only, however often the
    // override changes later.
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "StringManager language override", engine::Singletons::Lifetime::LAUNCH,
        [] { s_languageOverride.clear(); });
    s_languageOverride = std::move(id);
}

namespace {
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has. The casts keep bytes above 127 from reaching tolower as negative values, which is
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

StringManager::StringManager() {
    instance = this;
}

StringManager::~StringManager() {
    // When a later manager has taken over, freeing this one must leave that manager's instance and
    // title face alone.
    if (instance == this) {
        instance = nullptr;
        // The faces go back to their own with the strings that chose them.
        engine::TextMetrics::SetFaceFor(TITLE_FACE, "");
    }
}

void StringManager::Awake() {
    // A later manager takes over from an earlier one.
    instance = this;
}

void StringManager::OnApplicationQuit() {
    // A player who leaves before anything else saved keeps the language they were shown.
    if (m_languageAwaitsSave) Profile::instance->Save();
}

void StringManager::Start() {
    if (m_initOnStart && !m_initialized) Init();
}

std::string StringManager::UnescapeLineBreaks(std::string text) {
    if (text.find("\\n") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test keeps a backslash at the very end as it is. There is no escape for the
        // pair itself: two backslashes and an "n" become one backslash and a line break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void StringManager::Init() {
    m_languageIDs.clear();
    m_languages.clear();
    m_strings.clear();
    m_badFormats.clear();
    m_initialized = false;
    m_currentLanguageName = m_defaultLanguageName;
    try {
        std::vector<DuplicateKey> duplicates;
        const JSONNode root = LoadKeepingFirstKeys(PATH, duplicates);
        if (!root.IsObject()) throw std::runtime_error("the file is missing or not an object");
        const JSONNode languages = root["languages"];
        if (!languages.IsObject()) throw std::runtime_error("it has no \"languages\" object");
        // Only a language listed twice makes the index unusable; a key repeated in another object
        // does not stop the load.
        for (const DuplicateKey& twice : duplicates) {
            if (twice.object == "languages")
                throw std::runtime_error("the language '" + twice.key + "' is listed twice");
        }
        for (const auto& [key, entry] : languages) {
            Language language;
            language.id = entry["id"].AsString();
            language.nativeName = entry["nativeName"].AsString();
            language.systemName = entry["systemName"].AsString();
            language.flagSprite = entry["flagSprite"].AsString();
            language.titleFace = entry["titleFace"].AsString();
            for (const auto& [unused, path] : entry["files"])
                language.paths.push_back(path.AsString());
            const std::string id(key);
            // The object's key, not the entry's "id", is what lookups use. The separate list keeps
            // the order in which the languages were read, which the map loses by sorting its keys.
            m_languageIDs.push_back(id);
            m_languages.emplace(id, std::move(language));
        }
        if (m_languageIDs.empty()) throw std::runtime_error("it lists no language");
        // The first language listed becomes the default, replacing a name set earlier.
        m_defaultLanguageName = m_languageIDs.front();
    } catch (const std::exception& e) {
        engine::Log::Warning(
            tessel::Format("Failed to load string index from '{0}' ({1})", PATH, e.what()));
        // Drops entries read before the failure, so no half-read list remains. The manager stays
        // uninitialised and lookups give nothing.
        m_languageIDs.clear();
        m_languages.clear();
        return;
    }

    // The order of choice is the override, then the profile's language, then the device's. A valid
    // override skips both branches below, so the profile is neither read nor filled in.
    std::string wanted = s_languageOverride;
    if (!wanted.empty() && !GetLanguage(wanted)) {
        engine::Log::Warning(tessel::Format(
            "The language '{0}' is not one of the game's languages; using the player's choice",
            wanted));
        wanted.clear();
    }
    if (wanted.empty() && m_useProfile) {
        auto& general = Profile::instance->settings().general();
        // The device's language stands in until the player chooses; it is saved with the
        // profile's next save.
        if (general.language().empty()) {
            general.SetLanguage(GetSystemLanguageID());
            m_languageAwaitsSave = true;
            // Init may run again; a token of 0 means not yet subscribed, so the handler is added
            // once.
            if (m_saveToken == 0)
                m_saveToken = Profile::OnPostSave.Subscribe(
                    *this, [this](bool) { m_languageAwaitsSave = false; });
        }
        wanted = general.language();
    } else if (wanted.empty()) {
        wanted = GetSystemLanguageID();
    }
    // A stored language that is no longer listed fails the first call, and the default is loaded
    // instead; the profile keeps its stored value.
    m_initialized = LoadLanguage(wanted) || LoadLanguage(m_defaultLanguageName);
}

// Compares the device's language name with each systemName, ignoring case, so "german" selects the
// entry with "German". The first match in list order wins, and without one the default is
// returned.
std::string StringManager::GetSystemLanguageID() const {
    const std::string device = engine::Application::SystemLanguage();
    for (const std::string& id : m_languageIDs) {
        if (EqualsIgnoringCase(m_languages.at(id).systemName, device)) return id;
    }
    return m_defaultLanguageName;
}

bool StringManager::LoadLanguage(const std::string& id) {
    // Emptied first, so a failed call leaves nothing behind.
    m_strings.clear();
    m_badFormats.clear();
    const Language* language = GetLanguage(id);
    if (!language) return false;
    // A file that fails is warned of and skipped, so the call still succeeds with the texts of the
    // others. When two files hold the same identifier, the later file's text stays.
    for (const std::string& path : language->paths) {
        try {
            const JSONNode file = JSONUtils::LoadResource(path);
            if (!file.IsObject()) throw std::runtime_error("the file is missing or not an object");
            for (const auto& [key, text] : file)
                m_strings.insert_or_assign(std::string(key), UnescapeLineBreaks(text.AsString()));
        } catch (const std::exception& e) {
            engine::Log::Warning(
                tessel::Format("Failed to load strings from '{0}' ({1})", path, e.what()));
        }
    }
    m_currentLanguageName = id;
    // Set before the event is raised: GetString gives nothing while this is false, and listeners
    // may look up their new texts at once.
    m_initialized = true;
    engine::TextMetrics::SetFaceFor(TITLE_FACE, language->titleFace);
    engine::Log::Info(tessel::Format("Strings: {0} ({1})", language->nativeName, id));
    OnLanguageChanged.Raise(m_currentLanguageName);
    return true;
}

const StringManager::Language* StringManager::GetLanguage(const std::string& id) const {
    const auto it = m_languages.find(id);
    return it == m_languages.end() ? nullptr : &it->second;
}

void StringManager::SetString(const std::string& id, std::string text) {
    m_strings[id] = std::move(text);
    // Forgets the old text's warning, so a replacement with a broken placeholder is reported in
    // its turn.
    m_badFormats.erase(id);
}

std::optional<std::string> StringManager::GetString(const std::string& id) const {
    if (!m_initialized || id.empty()) return std::nullopt;
    // A text that tells the player to tap has a form for the mouse, "<id>-mouse".
    if (engine::Application::GetPointerKind() == engine::PointerKind::MOUSE) {
        if (const auto mouse = m_strings.find(id + MOUSE_SUFFIX); mouse != m_strings.end())
            return mouse->second;
    }
    const auto it = m_strings.find(id);
    if (it == m_strings.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> StringManager::FormatString(const std::string& id,
                                                       std::span<const FormatArg> args) const {
    const auto text = GetString(id);
    if (!text) return std::nullopt;
    try {
        return FormatList(*text, args);
    } catch (const FormatError& e) {
        // A translation with a broken placeholder shows as written, as a missing string does.
        if (m_badFormats.insert(id).second) {
            engine::Log::Warning("The text '" + id + "' does not fit its arguments (" + e.what() +
                                 "); it is shown as written");
        }
        return text;
    }
}

}  // namespace tessel
