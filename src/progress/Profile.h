#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Instance.h"
#include "engine/JsonFwd.h"
#include "progress/ProfileDailyBonus.h"
#include "progress/ProfileLevelInProgress.h"
#include "progress/ProfileMeta.h"
#include "progress/ProfilePlayer.h"
#include "progress/ProfileProgress.h"
#include "progress/ProfileSettings.h"

namespace tessel {

// The player's saved state: one JSON document of five sections (and, while a level is in
// progress, a sixth) in one file of the data folder, normally enciphered ("profile.dat"), or
// plain ("profile.json") for tests and debugging.
//
// Callers change the sections in place and call Save at once; nothing is saved later on its
// own. A save writes a new file beside the old one and renames it over, so a crash leaves the
// old or the new profile, never half of one. A load that fails keeps the unreadable file as
// "<name>.bad" (then "<name>.bad.2", ...), logs where, and starts the player afresh; when it
// cannot be kept, nothing is saved over it this session. A save that fails leaves the old file
// whole and is told once a session. Loading claims the data folder; when another copy of the
// game holds it, this one reads the profile but never saves.
class Profile {
public:
    static constexpr int VERSION = 1;
    static constexpr const char* ENCRYPTED_FILE_NAME = "profile.dat";
    static constexpr const char* PLAIN_FILE_NAME = "profile.json";
    static constexpr const char* BAD_COPY_SUFFIX = ".bad";
    static constexpr int MAX_BAD_COPIES = 100;
    // What a write's temporary file adds to the name it is written for ("profile.dat.tmp.x1Y2z3").
    static constexpr const char* TEMP_INFIX = ".tmp.";

    // The player in memory, made on first use with every section reset (the configuration must be
    // loaded by then); always there, so it never stops the game.
    static Profile* Made();
    static inline engine::Instance<Profile> instance{"Profile", &Profile::Made};

    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Claims the data folder, then reads the file of the form; writes a fresh one first when there
    // is none. On any failure
    // logs "Could not load profile: {0}", keeps the damaged copy, resets and saves.
    void Load(bool encrypted = true);
    // Writes the whole document; `timestamp` stamps the meta section (tick 0: now). On failure
    // logs "Could not save profile: {0}" and leaves the old file as it was.
    void Save(bool encrypted = true, engine::DateTime timestamp = engine::DateTime());
    // Every section back to its new-profile state, in order.
    void Reset();

    ProfileMeta& meta() { return m_meta; }
    ProfileSettings& settings() { return m_settings; }
    ProfilePlayer& player() { return m_player; }
    ProfileProgress& progress() { return m_progress; }
    ProfileDailyBonus& dailyBonus() { return m_dailyBonus; }
    ProfileLevelInProgress& levelInProgress() { return m_levelInProgress; }

    // The document as it would be saved now ("version" first, then the sections in order).
    engine::Json ToDocument(engine::DateTime timestamp = engine::DateTime());
    // Reads a document's text (enciphered or plain) into the sections. Throws on any fault; the
    // sections may then be half loaded, which Load repairs with a reset.
    // `losses`, when given, gets what the document held of the wrong kind and was reset.
    void ReadDocument(std::string_view text, bool encrypted,
                      std::vector<std::string>* losses = nullptr);
    // The file text of the current profile in the form given.
    std::string WriteDocument(bool encrypted, engine::DateTime timestamp = engine::DateTime());

    // The profile file of a form in the data folder; empty when there is no data folder.
    static std::string FilePath(bool encrypted);

    // The debugging switch of `tessel --plain-profile`: while on, the enciphered form is read
    // and written as the plain one, whatever callers ask for.
    static void SetPlainOnly(bool plainOnly);
    static bool PlainOnly() { return s_plainOnly; }

    static inline engine::Event<> OnPreLoad;
    static inline engine::Event<bool> OnPostLoad;
    static inline engine::Event<> OnPreSave;
    static inline engine::Event<bool> OnPostSave;
    // What the player should know about their saved data (a profile that could not be read, or
    // saves that fail); raised once a session per kind, with the logged warning.
    static inline engine::Event<std::string> OnTrouble;

private:
    Profile();

    bool UsesCipher(bool encrypted) const { return encrypted && !s_plainOnly; }
    // Keeps a profile that could not be loaded under a free ".bad" name; what was done, for the
    // warning.
    std::string KeepAside(const std::string& path, const std::optional<std::string>& text);
    void Tell(const std::string& message);
    // Removes the temporary profiles of writes that never finished.
    void RemoveDeadWrites();

    ProfileMeta m_meta;
    ProfileSettings m_settings;
    ProfilePlayer m_player;
    ProfileProgress m_progress;
    ProfileDailyBonus m_dailyBonus;
    ProfileLevelInProgress m_levelInProgress;
    std::vector<ProfileEntry*> m_entries;  // the sections in document order
    bool m_saveRefused = false;      // the unreadable file could not be kept: never save over it
    bool m_saveFailureTold = false;  // a failed save was told this session
    bool m_folderShared = false;     // another copy of the game holds the data folder

    static inline bool s_plainOnly = false;
};

}  // namespace tessel
