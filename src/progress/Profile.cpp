#include "progress/Profile.h"

#include <cstdlib>
#include <stdexcept>

#include "data/JSONUtils.h"
#include "engine/Application.h"
#include "engine/FrontEnd.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Singletons.h"
#include "progress/ProfileCipher.h"
#include "util/Format.h"

namespace tessel {

namespace {

engine::IFileSystem& Files() {
    engine::IFileSystem* files = engine::Application::Files();
    if (!files) throw std::runtime_error("no file system");
    return *files;
}

}  // namespace

Profile* Profile::Made() {
    static Profile profile;
    // When a run ends the player in memory goes too. The sections are put back on the next use,
    // as a new process makes them then: with the configuration of that time, not the last run's.
    static bool stale = false;
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "Profile", engine::Singletons::Lifetime::RUN, [] { stale = true; });
    if (stale) {
        stale = false;
        profile.Reset();
        profile.m_saveRefused = false;
        profile.m_saveFailureTold = false;
        profile.m_folderShared = false;
    }
    return &profile;
}

void Profile::SetPlainOnly(bool plainOnly) {
    [[maybe_unused]] static const bool once = engine::Singletons::Register(
        "Profile plain-only switch", engine::Singletons::Lifetime::LAUNCH,
        [] { s_plainOnly = false; });
    s_plainOnly = plainOnly;
}

Profile::Profile()
    : m_entries{&m_meta, &m_settings, &m_player, &m_progress, &m_dailyBonus, &m_levelInProgress} {}

std::string Profile::FilePath(bool encrypted) {
    const std::string folder = engine::Application::PersistentDataPath();
    if (folder.empty()) return {};
    return folder + "/" + (encrypted && !s_plainOnly ? ENCRYPTED_FILE_NAME : PLAIN_FILE_NAME);
}

void Profile::Reset() {
    for (ProfileEntry* entry : m_entries)
        entry->Reset();
}

engine::Json Profile::ToDocument(engine::DateTime timestamp) {
    engine::Json document = engine::Json::object();
    document["version"] = VERSION;
    for (ProfileEntry* entry : m_entries) {
        // A section with nothing to keep (no level in progress) is left out.
        engine::Json section = entry->Save(timestamp);
        if (!section.is_null()) document[entry->key()] = std::move(section);
    }
    return document;
}

std::string Profile::WriteDocument(bool encrypted, engine::DateTime timestamp) {
    const std::string text = JSONUtils::ToText(ToDocument(timestamp), 4);
    return UsesCipher(encrypted) ? ProfileCipher::Game().Encrypt(text) : text;
}

bool ProfileEntry::ReadsAsNumber(const JSONNode& node) {
    if (node.IsNumber()) return true;
    if (!node.IsString()) return false;
    const std::string text = node.AsString();
    if (text.empty()) return false;
    char* end = nullptr;
    (void)std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

void Profile::ReadDocument(std::string_view text, bool encrypted,
                           std::vector<std::string>* losses) {
    const JSONNode document = UsesCipher(encrypted)
                                  ? JSONNode::Parse(ProfileCipher::Game().Decrypt(text))
                                  : JSONNode::Parse(text);
    if (!document.IsObject()) throw std::runtime_error("the profile is not a JSON object");
    const int version = document["version"].AsInt();
    for (ProfileEntry* entry : m_entries) {
        if (document.HasKey(entry->key())) {
            if (losses) {
                for (std::string& loss : entry->Losses(document[entry->key()]))
                    losses->push_back(std::move(loss));
            }
            entry->Load(document[entry->key()], version);
        } else {
            entry->Reset();
        }
    }
}

std::string Profile::KeepAside(const std::string& path, const std::optional<std::string>& text) {
    // Earlier copies are never written over: each damaged profile gets a name of its own.
    std::string badPath;
    for (int n = 1; n <= MAX_BAD_COPIES && badPath.empty(); ++n) {
        std::string candidate = path + BAD_COPY_SUFFIX + (n == 1 ? "" : "." + std::to_string(n));
        if (!Files().Exists(candidate)) badPath = std::move(candidate);
    }
    // A file that could be read is copied, so a profile behind a link stays a link; one that
    // could not be read is moved aside whole.
    const bool kept = !badPath.empty() &&
                      (text ? Files().WriteFile(badPath, *text) : Files().Rename(path, badPath));
    if (kept) return "the file as it was is kept as " + badPath;
    m_saveRefused = true;
    return "the unreadable file could not be kept aside, so it is left as it is and the profile "
           "is not saved this session";
}

void Profile::RemoveDeadWrites() {
    // Only the copy that holds the folder writes the profile, so a temporary profile found now
    // is what a killed copy left half written.
    const std::string folder = engine::Application::PersistentDataPath();
    for (const std::string& name : Files().ListFiles(folder)) {
        for (const char* file : {ENCRYPTED_FILE_NAME, PLAIN_FILE_NAME}) {
            if (name.rfind(std::string(file) + TEMP_INFIX, 0) == 0)
                Files().RemoveFile(folder + "/" + name);
        }
    }
}

void Profile::Tell(const std::string& message) {
    engine::Log::Warning(message);
    OnTrouble.Raise(message);
}

void Profile::Load(bool encrypted) {
    m_saveRefused = false;
    m_saveFailureTold = false;
    const std::string path = FilePath(encrypted);
    // Two copies saving into one folder would each write over the other's progress: a copy that
    // finds the folder taken plays from what is saved but never saves.
    m_folderShared = !path.empty() && !engine::Application::HoldDataLock();
    if (m_folderShared) {
        Tell(
            Format("The game is already running on the data folder {0}: this copy plays on "
                   "without saving",
                   engine::Application::PersistentDataPath()));
    } else if (!path.empty() && engine::Application::Files()) {
        RemoveDeadWrites();
    }
    // A first start has no file: write a fresh profile (never whatever this process holds in
    // memory, say another player's) so there is always one to read.
    if (!m_folderShared && !path.empty() && engine::Application::Files() && !Files().Exists(path)) {
        Reset();
        Save(encrypted);
    }

    OnPreLoad.Raise();
    std::optional<std::string> text;
    try {
        if (path.empty()) throw std::runtime_error("no data folder");
        text = Files().ReadFile(path);
        if (!text) throw std::runtime_error("cannot read " + path);
        std::vector<std::string> losses;
        ReadDocument(*text, encrypted, &losses);
        if (!losses.empty()) {
            // What the player earned must not go without a copy of the file as it was.
            std::string reset;
            for (const std::string& loss : losses)
                reset += (reset.empty() ? "" : ", ") + loss;
            std::string kept;
            if (!m_folderShared) kept = "; " + KeepAside(path, text);
            Tell(
                Format("The profile holds values of the wrong kind, so these start afresh: "
                       "{0}{1}",
                       reset, kept));
        }
        OnPostLoad.Raise(true);
        return;
    } catch (const std::exception& error) {
        // Keep what could not be read before the reset writes over it.
        std::string message = error.what();
        if (!m_folderShared && !path.empty() && engine::Application::Files() &&
            Files().Exists(path))
            message += "; " + KeepAside(path, text);
        Tell(Format("Could not load profile: {0}", message));
    }
    OnPostLoad.Raise(false);
    Reset();
    Save(encrypted);
}

void Profile::Save(bool encrypted, engine::DateTime timestamp) {
    if (m_saveRefused || m_folderShared) {
        OnPostSave.Raise(false);
        return;
    }
    try {
        const std::string path = FilePath(encrypted);
        if (path.empty()) throw std::runtime_error("no data folder");
        OnPreSave.Raise();
        const std::string text = WriteDocument(encrypted, timestamp);
        if (!Files().WriteFile(path, text))
            throw std::runtime_error("cannot write " + path + "; the saved profile is as it was");
        OnPostSave.Raise(true);
    } catch (const std::exception& error) {
        // Once a session: a full disk fails every save, and the player needs telling only once.
        if (!m_saveFailureTold) {
            m_saveFailureTold = true;
            Tell(Format("Could not save profile: {0}", error.what()));
        }
        OnPostSave.Raise(false);
    }
}

}  // namespace tessel
