#pragma once

#include <array>
#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Instance.h"
#include "startup/ManagerBase.h"
#include "util/Format.h"

namespace tessel {

// Every text the player reads, looked up by identifier in the current language. The languages
// and their string files are listed in "JSON/Strings/Strings.json"; the first one is the default.
class StringManager : public ManagerBase {
public:
    static constexpr const char* PATH = "JSON/Strings/Strings.json";
    // Ending of the form a text takes for a mouse ("Click a box") beside its touch form.
    static constexpr const char* MOUSE_SUFFIX = "-mouse";
    // The face of titles, which a language may replace (its "titleFace").
    static constexpr const char* TITLE_FACE = "Title";

    struct Language {
        std::string id;
        std::string nativeName;
        std::string systemName;  // the device-language name that selects it ("German")
        std::string flagSprite;
        std::vector<std::string> paths;  // string files, read in order
        // The face its titles are set in instead of "Title", for letters the title face draws
        // in unfamiliar forms; empty keeps "Title".
        std::string titleFace;
    };

    // Raised with the new language after every successful LoadLanguage.
    static inline engine::Event<const std::string&> OnLanguageChanged;

    // The latest manager created; cleared when it is freed.
    static inline engine::Instance<StringManager> instance{"StringManager"};

    StringManager();
    ~StringManager() override;

    void Init() override;

    // Nothing when not initialised, for an empty identifier, or one the table lacks.
    std::optional<std::string> GetString(const std::string& id) const;
    // The text used as a composite format ("{0}", "{1:D2}"); nothing in the same cases as
    // GetString. A text whose placeholders do not fit the arguments ("{1}" of one, "{", "{a}")
    // is the text as written, with a warning once per identifier.
    std::optional<std::string> FormatString(const std::string& id,
                                            std::span<const FormatArg> args) const;
    template <class... Args>
    requires(sizeof...(Args) > 0 && (std::constructible_from<FormatArg, const Args&> && ...))
        std::optional<std::string> FormatString(const std::string& id, const Args&... args)
    const {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatString(id, std::span<const FormatArg>(list));
    }

    // Replaces the table with the language's files; false (and an empty table) for an empty or
    // unlisted identifier.
    bool LoadLanguage(const std::string& id);

    const Language* GetLanguage(const std::string& id) const;
    const std::vector<std::string>& languageIDs() const { return m_languageIDs; }
    const std::string& defaultLanguageID() const { return m_defaultLanguageName; }
    const std::string& currentLanguageID() const { return m_currentLanguageName; }
    // Replaces one text of the current table until the next LoadLanguage (for tests that try
    // texts a translator might write).
    void SetString(const std::string& id, std::string text);
    // The whole current table, for the checks of the string files.
    const std::unordered_map<std::string, std::string>& strings() const { return m_strings; }

    void SetDefaultLanguageName(std::string id) { m_defaultLanguageName = std::move(id); }
    // Off for tools that leave the player's profile alone: the device's language is used and
    // nothing is written.
    void SetUseProfile(bool use) { m_useProfile = use; }
    // For scenes that run without the start-up sequence (the designers' play screen, the
    // gallery): Init on the first frame.
    void SetInitOnStart(bool value) { m_initOnStart = value; }

    // A language asked for on the command line: Init loads it instead of the player's choice
    // and leaves the profile as it is. Empty clears it.
    static void SetLanguageOverride(std::string id);
    static const std::string& LanguageOverride() { return s_languageOverride; }

    // Turns the two characters backslash and "n" into a line break.
    static std::string UnescapeLineBreaks(std::string text);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    std::string GetSystemLanguageID() const;

    std::vector<std::string> m_languageIDs;
    std::map<std::string, Language> m_languages;
    std::string m_defaultLanguageName;
    std::string m_currentLanguageName;
    std::unordered_map<std::string, std::string> m_strings;
    mutable std::set<std::string> m_badFormats;  // warned of once each
    bool m_useProfile = true;
    bool m_initOnStart = false;
    // The device's language filled into an empty profile setting, not yet saved.
    bool m_languageAwaitsSave = false;
    engine::Event<bool>::Token m_saveToken = 0;

    static inline std::string s_languageOverride;
};

}  // namespace tessel
