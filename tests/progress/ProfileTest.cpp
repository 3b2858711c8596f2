/*
 * Exercises the player's profile from end to end: first start, saving and loading in enciphered
 * and plain form, damaged files, and the rules by which single sections are read. Load and Save
 * work on profile.dat or profile.json in a temporary folder, while ReadDocument and WriteDocument
 * do the same work on text in memory. Files are prepared and checked with the OpenSSL helpers, so
 * the profile's own cipher is not its only witness. The tests share one Profile::instance, static
 * events and a static plain-only switch, so each test has to undo what it sets there or leave it
 * to the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProfileTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"
#include "progress/ProfileCipher.h"

namespace fs = std::filesystem;
using profiletest::DecipherWithOpenSsl;
using profiletest::EncipherWithOpenSsl;
using profiletest::ReadText;
using profiletest::WriteText;
using tessel::JSONNode;
using tessel::Profile;
using Status = tessel::ProfileProgress::Status;
using Mode = tessel::LevelManager::Mode;

namespace {

// The profile, the configuration and the plain-only switch outlive a single test, so SetUp and
// TearDown bring them back to a known state. The folder and the platform belong to one test each.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        tessel::Config::instance->Load("JSON/Config.json");
        Profile::SetPlainOnly(false);
        profile.Reset();
    }
    void TearDown() override {
        // A test may leave the switch on; without this the next user of the profile would read and
        // write profile.json.
        Profile::SetPlainOnly(false);
        profile.Reset();
        tessel::Config::instance->Reset();
    }

    fs::path DatPath() const { return folder.path() / "profile.dat"; }
    // Reads the file without going through Profile. A text that does not decipher gives a default
    // JSONNode instead of an exception.
    JSONNode ReadDat() const {
        const auto plain = DecipherWithOpenSsl(ReadText(DatPath()));
        return plain ? JSONNode::Parse(*plain) : JSONNode();
    }

    profiletest::TempFolder folder{"profile"};
    // Built from folder's path, so folder has to stay declared above it.
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    // The profile is first made after the configuration, as at start-up.
    bool configLoaded = tessel::Config::instance->Load("JSON/Config.json");
    Profile& profile = *Profile::instance;
};

TEST_F(ProfileTest, AFirstLoadWritesANewProfileThatDeciphersWithTheBuildKey) {
    std::vector<std::string> events;
    const auto pre = Profile::OnPreLoad.Subscribe([&] { events.push_back("preLoad"); });
    const auto post = Profile::OnPostLoad.Subscribe(
        [&](bool ok) { events.push_back(ok ? "postLoad:ok" : "postLoad:failed"); });
    const auto save = Profile::OnPostSave.Subscribe(
        [&](bool ok) { events.push_back(ok ? "postSave:ok" : "postSave:failed"); });
    engine::LogCapture log;

    profile.Load();

    // The handlers hold a reference to the local events list, while the events themselves are
    // static, so they must be removed before the test ends.
    Profile::OnPreLoad.Unsubscribe(pre);
    Profile::OnPostLoad.Unsubscribe(post);
    Profile::OnPostSave.Unsubscribe(save);
    // With no file present, Load first saves a new profile and then reads it back, which is why
    // postSave comes ahead of preLoad.
    EXPECT_EQ(events, (std::vector<std::string>{"postSave:ok", "preLoad", "postLoad:ok"}));
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
    ASSERT_TRUE(fs::exists(DatPath()));
    // A failed deciphering becomes an empty text here, and the next check stops the test before
    // anything is parsed.
    const std::string plain = DecipherWithOpenSsl(ReadText(DatPath())).value_or("");
    ASSERT_FALSE(plain.empty()) << "profile.dat must decipher with the build's key";
    EXPECT_NE(plain.find("\n    \"meta\": {\n        \"sessions\": 0,"), std::string::npos)
        << "indented by four blanks:\n"
        << plain;
    const JSONNode doc = JSONNode::Parse(plain);
    // Compares a list, so the order of the sections is fixed as well as their names. No
    // levelInProgress appears, as a new profile has none.
    EXPECT_EQ(doc.Keys(), (std::vector<std::string>{"version", "meta", "settings", "player",
                                                    "progress", "dailyBonus"}));
    EXPECT_EQ(doc["version"].AsInt(), 1);
    EXPECT_EQ(doc["player"]["hints"].AsInt(), 5);
    EXPECT_EQ(doc["progress"].Keys(),
              (std::vector<std::string>{"basic", "premium", "rotation", "daily"}));
    // A new profile opens one world in basic and one in rotation, each at level 0; premium and
    // daily start with no worlds at all.
    EXPECT_EQ(doc["progress"]["basic"].ToString(),
              R"({"basic-world-01":{"status":"unlocked","level":0}})");
    EXPECT_EQ(doc["progress"]["rotation"].ToString(),
              R"({"rotation-world-01":{"status":"unlocked","level":0}})");
    EXPECT_EQ(doc["progress"]["premium"].ToString(), "{}");
    EXPECT_EQ(doc["progress"]["daily"].ToString(), "{}");
    EXPECT_EQ(doc["dailyBonus"].ToString(), "{}");
    EXPECT_EQ(doc["settings"].ToString(),
              R"({"general":{"language":"","notifications":true},)"
              R"("audio":{"musicVolume":1.0,"effectsVolume":1.0},)"
              R"("rating":{"timesShown":0,"doNotAskAgain":false,"rated":false}})");
}

// Everything a player can change comes back from the file, in both forms.
TEST_F(ProfileTest, EverySectionSurvivesASaveAndALoadInBothForms) {
    // The enciphered pass has to come first: the last check expects no profile.json after it, and
    // the plain pass leaves one in the same folder.
    for (const bool encrypted : {true, false}) {
        SCOPED_TRACE(encrypted ? "enciphered" : "plain");
        profile.Reset();
        profile.meta().SetSessions(7);
        profile.settings().general().SetLanguage("Spanish");
        profile.settings().general().SetNotifications(false);
        profile.settings().audio().SetMusicVolume(0.25f);
        // Unlike 0.25, 0.7 has no exact binary form, so this value also tests that the written
        // digits are enough to restore the float.
        profile.settings().audio().SetEffectsVolume(0.7f);
        profile.settings().rating().SetTimesShown(2);
        profile.settings().rating().SetDoNotAskAgain(true);
        profile.settings().rating().SetRated(true);
        profile.player().SetStars(42);
        profile.player().SetHints(3);
        profile.player().SetLevelsCompleted(14);
        profile.player().SetConsentGranted(true);
        // Stored with 02 ahead of 01, so a container or writer that sorts by name would fail the
        // order check below. The tiers do the same with b before a.
        profile.progress()[Mode::PREMIUM]->worlds.Set("premium-world-02", {Status::COMPLETED, 12});
        profile.progress()[Mode::PREMIUM]->worlds.Set("premium-world-01", {Status::UNLOCKED, 4});
        const auto next = *engine::DateTime::FromCivil(2027, 1, 2, 0, 0, 5);
        profile.dailyBonus().SetTier("tier-b", {true, 9, next});
        // A default DateTime has zero ticks, and it must come back as zero rather than as the
        // current time.
        profile.dailyBonus().SetTier("tier-a", {false, 0, engine::DateTime()});
        const engine::DateTime created = profile.meta().createdTimestamp();
        profile.Save(encrypted);

        // Wipes the values just saved, so that whatever is found after the load was read from the
        // file.
        profile.Reset();
        profile.Load(encrypted);

        EXPECT_EQ(profile.meta().sessions(), 7);
        // Compared in whole seconds because the document's timestamps, such as 20261231235930,
        // hold no fraction of a second.
        EXPECT_EQ(profile.meta().createdTimestamp().Ticks() / engine::DateTime::TICKS_PER_SECOND,
                  created.Ticks() / engine::DateTime::TICKS_PER_SECOND);
        EXPECT_EQ(profile.settings().general().language(), "Spanish");
        EXPECT_FALSE(profile.settings().general().notifications());
        EXPECT_FLOAT_EQ(profile.settings().audio().musicVolume(), 0.25f);
        EXPECT_FLOAT_EQ(profile.settings().audio().effectsVolume(), 0.7f);
        EXPECT_EQ(profile.settings().rating().timesShown(), 2);
        EXPECT_TRUE(profile.settings().rating().doNotAskAgain());
        EXPECT_TRUE(profile.settings().rating().rated());
        EXPECT_EQ(profile.player().stars(), 42);
        EXPECT_EQ(profile.player().hints(), 3);
        EXPECT_EQ(profile.player().levelsCompleted(), 14);
        EXPECT_TRUE(profile.player().consentGranted());
        std::vector<std::string> worlds;
        for (const auto& [id, world] : profile.progress()[Mode::PREMIUM]->worlds)
            worlds.push_back(id);
        EXPECT_EQ(worlds, (std::vector<std::string>{"premium-world-02", "premium-world-01"}))
            << "worlds come back in the order they were written";
        EXPECT_EQ(profile.progress().GetWorld(Mode::PREMIUM, "premium-world-02").level, 12);
        const auto* tier = profile.dailyBonus()["tier-b"];
        // The lookup gives a pointer, so the test has to stop here if the tier is missing, before
        // the fields are read through it.
        ASSERT_NE(tier, nullptr);
        EXPECT_TRUE(tier->unlocked);
        EXPECT_EQ(tier->level, 9);
        EXPECT_EQ(tier->nextAvailable.Ticks(), next.Ticks());
        ASSERT_NE(profile.dailyBonus()["tier-a"], nullptr);
        EXPECT_EQ(profile.dailyBonus()["tier-a"]->nextAvailable.Ticks(), 0);
        EXPECT_EQ(profile.dailyBonus().tiers().begin()->first, "tier-b");
        EXPECT_EQ(fs::exists(folder.path() / "profile.json"), !encrypted);
    }
}

TEST_F(ProfileTest, ADocumentWithOnlyThePlayerLoadsItAndResetsTheRest) {
    WriteText(DatPath(),
              EncipherWithOpenSsl(
                  R"({"version": 1, "player": {"stars": 4, "hints": 2, "levelsCompleted": 9}})"));
    // These two values are not in the file. They stand for an earlier state in memory that the
    // load has to clear.
    profile.meta().SetSessions(30);
    profile.progress()[Mode::BASIC]->worlds.Set("basic-world-07", {Status::COMPLETED, 3});
    engine::LogCapture log;

    profile.Load();

    // A section that is left out is not damage, so it is reset without a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
    EXPECT_EQ(profile.player().stars(), 4);
    EXPECT_EQ(profile.player().hints(), 2);
    EXPECT_EQ(profile.player().levelsCompleted(), 9);
    EXPECT_FALSE(profile.player().consentGranted());
    EXPECT_EQ(profile.meta().sessions(), 0);
    // A world the profile does not hold is reported as locked, so this shows that the entry set
    // above is gone.
    EXPECT_EQ(profile.progress().GetWorld(Mode::BASIC, "basic-world-07").status, Status::LOCKED);
    // The progress section is absent as a whole, so the reset state with its open first world
    // stays. A section that is present but empty would leave no world open.
    EXPECT_EQ(profile.progress().GetWorld(Mode::BASIC, "basic-world-01").status, Status::UNLOCKED);
    EXPECT_TRUE(profile.settings().general().notifications());
    EXPECT_EQ(profile.dailyBonus().tiers().size(), 0u);
}

// A file the game cannot read is kept beside the new one, and the warning says where.
struct DamagedCase {
    const char* name;
    std::string text;
};

TEST_F(ProfileTest, AFirstStartSavesAFreshProfileNotWhatThisProcessHolds) {
    // Another player's profile still in memory (a test before, a profile loaded from elsewhere)
    // must not become the new player's first file.
    profile.meta().SetSessions(41);
    profile.Load();
    // Both the new file and the memory must show a fresh count; 41 in either would mean the old
    // state had leaked through.
    EXPECT_EQ(ReadDat()["meta"]["sessions"].AsInt(), 0);
    EXPECT_EQ(profile.meta().sessions(), 0);
}

TEST_F(ProfileTest, ADamagedFileIsKeptAsBadTheWarningSaysWhereAndTheProfileStartsAfresh) {
    // Sound JSON with a sound player section: only the date is wrong. The stars must still end at
    // 0 and not at 4, as one fault rejects the whole file.
    const std::string goodDocument =
        R"({"version": 1, "player": {"stars": 4}, "dailyBonus": {"t": {"nextAvailable": "x"}}})";
    std::string valid = EncipherWithOpenSsl(R"({"version": 1, "player": {"stars": 4}})");
    // Eight characters are two whole Base64 groups, so the rest is still well-formed Base64 and
    // the loss has to be noticed at a later step.
    std::string truncated = valid.substr(0, valid.size() - 8);
    // Each text fails at a different point: decoding, deciphering, parsing, or reading the values.
    // The line break falls between two Base64 groups, where a lenient decoder would skip it, and
    // it must be refused too.
    const std::vector<DamagedCase> cases = {
        {"not Base64", "this is not a profile"},
        {"truncated", truncated},
        {"another key", EncipherWithOpenSsl(R"({"version": 1})", tessel::ProfileCipher::Key{})},
        {"not JSON", EncipherWithOpenSsl("{\"version\": 1, \"player\": ")},
        {"not an object", EncipherWithOpenSsl("[1, 2, 3]")},
        {"a date in the wrong form", EncipherWithOpenSsl(goodDocument)},
        {"an empty file", ""},
        {"line breaks inside", valid.substr(0, 8) + "\n" + valid.substr(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(DatPath(), c.text);
        // 99 is neither the file's value nor the starting value, so the 0 expected below proves
        // that a reset took place.
        profile.player().SetStars(99);
        // Starts as true, so the check fails if the event does not arrive at all as well as if it
        // reports success.
        bool loaded = true;
        const auto token = Profile::OnPostLoad.Subscribe([&](bool ok) { loaded = ok; });
        engine::LogCapture log;

        profile.Load();

        Profile::OnPostLoad.Unsubscribe(token);
        EXPECT_FALSE(loaded);
        const std::string badPath = DatPath().string() + ".bad";
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Could not load profile: "));
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "kept as " + badPath));
        // The copy must hold the old text although profile.dat is written anew in the same load,
        // so it has to be set aside before that write.
        EXPECT_EQ(ReadText(badPath), c.text) << "the damaged copy is the file as it was";
        EXPECT_EQ(profile.player().stars(), 0) << "sections read before the fault reset too";
        // The configured initial count, as in a new profile, not zero.
        EXPECT_EQ(profile.player().hints(), 5);
        const JSONNode rewritten = ReadDat();
        EXPECT_EQ(rewritten["player"]["stars"].AsInt(), 0) << "the reset state is written";
        EXPECT_EQ(rewritten["meta"]["sessions"].AsInt(), 0);
        // Removed so that the next case cannot pass on the copy left by this one.
        fs::remove(badPath);
    }
}

// A section of the wrong kind resets what the player earned: the file as it was is kept first,
// and one warning names what starts afresh. Sound sections still load.
TEST_F(ProfileTest, ASectionOfTheWrongKindKeepsTheFileAsItWasAndNamesWhatWasReset) {
    struct Case {
        const char* document;
        // The dotted path the warning gives for what was reset.
        const char* reset;
    };
    // The path goes as deep as the fault: a null progress names "progress", a list in place of a
    // mode names "progress.basic", and a number in place of a world names "progress.rotation.w". A
    // wrong value inside a world names the world, while a wrong value in player names the key, as
    // in "player.hints".
    const Case cases[] = {
        {R"({"version": 1, "player": {"stars": 9}, "progress": null})", "progress"},
        {R"({"version": 1, "player": {"stars": 9}, "progress": {"basic": []}})", "progress.basic"},
        {R"({"version": 1, "player": {"stars": 9}, "progress": {"rotation": {"w": 3}}})",
         "progress.rotation.w"},
        {R"({"version": 1, "player": {"stars": 9},
             "progress": {"basic": {"basic-world-01": {"status": "unlocked", "level": "x"}}}})",
         "progress.basic.basic-world-01"},
        {R"({"version": 1, "player": {"stars": 9},
             "progress": {"basic": {"basic-world-01": {"status": 2, "level": 4}}}})",
         "progress.basic.basic-world-01"},
        {R"({"version": 1, "player": [9]})", "player"},
        {R"({"version": 1, "player": {"stars": 9, "hints": "lots"}})", "player.hints"},
        {R"({"version": 1, "player": {"stars": 9}, "dailyBonus": "none"})", "dailyBonus"},
        {R"({"version": 1, "player": {"stars": 9}, "dailyBonus": {"tier-1": 1}})",
         "dailyBonus.tier-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const std::string text = EncipherWithOpenSsl(c.document);
        WriteText(DatPath(), text);
        engine::LogCapture log;

        profile.Load();

        const std::string badPath = DatPath().string() + ".bad";
        EXPECT_EQ(ReadText(badPath), text) << "the file as it was";
        size_t warnings = 0;
        for (const auto& entry : log.Entries())
            warnings += entry.level == engine::LogLevel::WARNING ? 1 : 0;
        // The reset and the kept copy are told in one message, so a second warning for the same
        // load is an error.
        EXPECT_EQ(warnings, 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, std::string("afresh: ") + c.reset));
        EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "kept as " + badPath));
        // Also needed after the loop, where the last check expects that no copy exists.
        fs::remove(badPath);
    }
    // Numbers as text, and keys left out, read as ever: nothing reset, no copy.
    WriteText(DatPath(), EncipherWithOpenSsl(R"({"version": 1, "player": {"stars": "12"},
        "progress": {"basic": {"basic-world-01": {"status": "unlocked"}}}, "dailyBonus": {}})"));
    // Opened after the loop, so it holds the messages of the load below and none from the cases
    // above.
    engine::LogCapture log;
    profile.Load();
    // Text that is a number is accepted, so "12" reads as 12, while "lots" above counted as the
    // wrong kind.
    EXPECT_EQ(profile.player().stars(), 12);
    EXPECT_FALSE(fs::exists(DatPath().string() + ".bad"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::WARNING, "afresh"));
}

// One changed Base64 character anywhere must never be read as a profile.
TEST_F(ProfileTest, EveryOneCharacterChangeOfTheCipherTextIsRefused) {
    profile.player().SetStars(12);
    profile.dailyBonus().SetTier("tier-1", {true, 3, *engine::DateTime::FromCivil(2027, 5, 1)});
    const std::string text = profile.WriteDocument(true);
    // In the order of the Base64 values, so a character's index here is the six-bit value it
    // stands for.
    static const std::string ALPHABET =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t refused = 0, positions = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Padding is not in the alphabet, so it has no index to shift.
        if (text[i] == '=') continue;
        // Adding 32 modulo 64 flips just the top bit of the six, and adding 1 changes the lowest:
        // "A" (0) becomes "g" (32) or "B" (1), and "/" (63) wraps round to "A". In the last
        // character before padding the low bits carry no data, so a shift of 1 may alter only
        // those, and even that must be refused.
        for (const size_t shift : {1, 32}) {
            std::string changed = text;
            changed[i] = ALPHABET[(ALPHABET.find(text[i]) + shift) % ALPHABET.size()];
            ++positions;
            try {
                // ReadDocument reports a refusal by throwing. Load is the one that turns a failure
                // into a kept copy and a fresh start.
                profile.ReadDocument(changed, true);
            } catch (const std::exception&) {
                ++refused;
            }
        }
    }
    // positions counts trials, two for each character that is not padding, so a single accepted
    // change makes the numbers differ.
    EXPECT_EQ(refused, positions);
}

TEST_F(ProfileTest, TwoSavesDifferOnlyInTheModifiedTimestamp) {
    // The times are passed in, so the result does not hang on the clock. They are one second apart
    // but differ in every date field, from year to second.
    const auto first = *engine::DateTime::FromCivil(2026, 12, 31, 23, 59, 59);
    const auto second = *engine::DateTime::FromCivil(2027, 1, 1, 0, 0, 0);
    // This holds only while enciphering adds nothing random to a save.
    EXPECT_EQ(profile.WriteDocument(true, first), profile.WriteDocument(true, first))
        << "the same profile at the same time enciphers to the same text";
    const JSONNode a = JSONNode::Parse(*DecipherWithOpenSsl(profile.WriteDocument(true, first)));
    const JSONNode b = JSONNode::Parse(*DecipherWithOpenSsl(profile.WriteDocument(true, second)));
    EXPECT_EQ(a["meta"]["modifiedTimestamp"].AsString(), "20261231235959");
    EXPECT_EQ(b["meta"]["modifiedTimestamp"].AsString(), "20270101000000");
    engine::Json left = a.ToJson(), right = b.ToJson();
    // With the one field that may differ taken out of both, the rest can be compared as a whole.
    left["meta"].erase("modifiedTimestamp");
    right["meta"].erase("modifiedTimestamp");
    EXPECT_EQ(left, right);
}

// Every "now" of the profile is the engine's wall clock.
TEST_F(ProfileTest, TimestampsComeFromTheEngineClock) {
    // Set before Reset, because Reset is what stamps the creation time.
    headless.GetClock().Set(*engine::DateTime::FromCivil(2026, 12, 31, 23, 59, 30));
    profile.Reset();
    EXPECT_EQ(profile.meta().createdTimestamp().Ticks(),
              engine::DateTime::FromCivil(2026, 12, 31, 23, 59, 30)->Ticks());
    // Forty seconds later and in the next year. Save must stamp the modified time from this and
    // leave the creation time at 23:59:30.
    headless.GetClock().Set(*engine::DateTime::FromCivil(2027, 1, 1, 0, 0, 10));
    profile.Save();
    const JSONNode doc = ReadDat();
    EXPECT_EQ(doc["meta"]["createdTimestamp"].AsString(), "20261231235930");
    EXPECT_EQ(doc["meta"]["modifiedTimestamp"].AsString(), "20270101000010");
}

TEST_F(ProfileTest, AnUnwritableFileIsReportedAndTheMemoryStateKept) {
    // The inner folder keeps profile.dat from being empty, so it can be neither overwritten as a
    // file nor cleared away by a plain remove.
    fs::create_directories(DatPath() / "in-the-way");  // a folder where the file should be
    profile.player().SetStars(8);
    // Starts as true, so a save that fails without raising the event is caught too.
    bool saved = true;
    const auto token = Profile::OnPostSave.Subscribe([&](bool ok) { saved = ok; });
    engine::LogCapture log;

    profile.Save();

    Profile::OnPostSave.Unsubscribe(token);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "Could not save profile: "));
    EXPECT_EQ(profile.player().stars(), 8);
    EXPECT_FALSE(fs::exists(DatPath().string() + ".tmp")) << "no temporary file left behind";
}

TEST_F(ProfileTest, ThePlainOnlySwitchReadsAndWritesProfileJson) {
    // The switch outranks the argument: Save(true) and Load(true) below ask for the enciphered
    // form and still use profile.json.
    Profile::SetPlainOnly(true);
    profile.player().SetStars(3);
    profile.Save(true);
    EXPECT_FALSE(fs::exists(DatPath()));
    const JSONNode doc = JSONNode::Parse(ReadText(folder.path() / "profile.json"));
    EXPECT_EQ(doc["player"]["stars"].AsInt(), 3);
    // Drops the 3 from memory, so the load has to find it in the plain file.
    profile.Reset();
    profile.Load(true);
    EXPECT_EQ(profile.player().stars(), 3);
}

// --- the sections' own rules ---

TEST_F(ProfileTest, KeysMissingFromAPresentSectionReadAsEmptyValuesNotDefaults) {
    // A section left out keeps its reset defaults, but a key left out of a present section reads
    // as zero, false or empty. Here player has stars and no hints, so hints become 0 and not the
    // configured 5.
    profile.ReadDocument(R"({"version": 1, "meta": {}, "settings": {"general": {}, "audio": {}},
                             "player": {"stars": 2}, "progress": {"basic": {}}})",
                         false);
    EXPECT_EQ(profile.player().hints(), 0) << "not the configured initial count";
    EXPECT_EQ(profile.meta().createdTimestamp().Ticks(), 0);
    EXPECT_FALSE(profile.settings().general().notifications());
    EXPECT_FLOAT_EQ(profile.settings().audio().musicVolume(), 0.0f);
    EXPECT_EQ(profile.settings().rating().timesShown(), 0);
    EXPECT_EQ(profile.progress()[Mode::BASIC]->worlds.size(), 0u)
        << "the reset worlds are not added again";
    // The progress section is present without rotation, so that mode ends up empty too and its
    // first world is not opened.
    EXPECT_EQ(profile.progress()[Mode::ROTATION]->worlds.size(), 0u);
}

TEST_F(ProfileTest, CountersNeverGoBelowZero) {
    // Taken once and used again after ReadDocument, which relies on reading to fill the same
    // player object rather than replace it.
    auto& player = profile.player();
    player.SetHints(-2);
    player.SetStars(-1);
    player.SetLevelsCompleted(-100);
    EXPECT_EQ(player.hints(), 0);
    EXPECT_EQ(player.stars(), 0);
    EXPECT_EQ(player.levelsCompleted(), 0);
    // The lower bound applies to values from a document as well as to the setters: -5 reads as 0.
    // A document without a version is still read.
    profile.ReadDocument(R"({"player": {"hints": -5, "stars": 3}})", false);
    EXPECT_EQ(player.hints(), 0);
    EXPECT_EQ(player.stars(), 3);
}

TEST_F(ProfileTest, WorldStatusesDecodeExactlyAndLevelStatusesFollowTheWorld) {
    // A status must match in exact lower case. "Unlocked", the number 1 and a missing key all read
    // as locked, while the level is read regardless.
    profile.ReadDocument(R"({"progress": {"basic": {
            "u": {"status": "unlocked", "level": 3},
            "c": {"status": "completed", "level": 3},
            "l": {"status": "locked", "level": 3},
            "capital": {"status": "Unlocked", "level": 3},
            "odd": {"status": 1, "level": 3},
            "bare": {"level": 3}}}})",
                         false);
    // A world's level is the index of its open level. With level 3, indices 0 to 2 are completed,
    // 3 is unlocked, and 4 and 5 are locked; a completed world follows the same rule. In a locked
    // world each level is locked, whatever its number.
    const struct {
        const char* world;
        Status world_status;
        std::vector<Status> levels;  // indices 0..5
    } cases[] = {
        {"u",
         Status::UNLOCKED,
         {Status::COMPLETED, Status::COMPLETED, Status::COMPLETED, Status::UNLOCKED, Status::LOCKED,
          Status::LOCKED}},
        {"c",
         Status::COMPLETED,
         {Status::COMPLETED, Status::COMPLETED, Status::COMPLETED, Status::UNLOCKED, Status::LOCKED,
          Status::LOCKED}},
        {"l", Status::LOCKED, std::vector<Status>(6, Status::LOCKED)},
        {"capital", Status::LOCKED, std::vector<Status>(6, Status::LOCKED)},
        {"odd", Status::LOCKED, std::vector<Status>(6, Status::LOCKED)},
        {"bare", Status::LOCKED, std::vector<Status>(6, Status::LOCKED)},
        {"not-held", Status::LOCKED, std::vector<Status>(6, Status::LOCKED)},
        {"", Status::LOCKED, std::vector<Status>(6, Status::LOCKED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.world);
        EXPECT_EQ(profile.progress().GetWorld(Mode::BASIC, c.world).status, c.world_status);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(profile.progress().GetLevelStatus(Mode::BASIC, c.world, i), c.levels[i])
                << "level " << i;
        }
    }
    // The lookups of "not-held" and of the empty name must not have added entries, so the six
    // worlds of the document remain.
    EXPECT_EQ(profile.progress()[Mode::BASIC]->worlds.size(), 6u);
    // A value outside the known modes gives null, so a caller with an unchecked mode has to test
    // the pointer.
    EXPECT_EQ(profile.progress()[static_cast<Mode>(7)], nullptr);
    // The unknown status is not carried along: what was read as locked is written as locked, with
    // level 3 kept.
    const std::string saved = profile.ToDocument()["progress"]["basic"]["capital"].dump();
    EXPECT_EQ(saved, R"({"status":"locked","level":3})");
}

TEST_F(ProfileTest, ChangingAWorldTheProfileDoesNotHoldStoresNothing) {
    // GetWorld gives a reference even for a world that is not held, but writing through it does
    // not add the world, and the next call reports locked again. To store a world, use Set on the
    // mode's worlds.
    auto& world = profile.progress().GetWorld(Mode::PREMIUM, "premium-world-01");
    EXPECT_EQ(world.status, Status::LOCKED);
    world.status = Status::UNLOCKED;
    world.level = 4;
    EXPECT_EQ(profile.progress().GetWorld(Mode::PREMIUM, "premium-world-01").status,
              Status::LOCKED);
    EXPECT_EQ(profile.ToDocument()["progress"]["premium"].dump(), "{}");
}

TEST_F(ProfileTest, TierDatesKeepTheirFormAndTickZeroIsWrittenAsTheFirstDay) {
    profile.dailyBonus().SetTier("t", {true, 1, engine::DateTime()});
    const auto doc = profile.ToDocument();
    // Tick zero is midnight on the first day of year 1, written in the same fourteen digits as
    // other dates: 0001, 01, 01, then 000000.
    EXPECT_EQ(doc["dailyBonus"]["t"]["nextAvailable"], "00010101000000");
    EXPECT_EQ(doc["dailyBonus"]["t"].dump(),
              R"({"unlocked":true,"level":1,"nextAvailable":"00010101000000"})");
    // In turn: dashes, thirteen digits, a letter in the fourteenth place, and a month of 13, which
    // has the right length but is no date.
    for (const char* bad : {"2027-01-01", "2027010100000", "2027010100000x", "20271301000000"}) {
        SCOPED_TRACE(bad);
        const std::string text =
            std::string(R"({"dailyBonus": {"t": {"nextAvailable": ")") + bad + "\"}}}";
        EXPECT_ANY_THROW(profile.ReadDocument(text, false));
    }
}

}  // namespace

namespace {

// Without the configured first world a new profile still opens one, and says why.
TEST_F(ProfileTest, WithoutAConfiguredFirstWorldTheBasicModeStartsAtItsFirstWorld) {
    // Clears the values loaded by the fixture, so that the first world is truly missing from the
    // small configuration parsed next.
    tessel::Config::instance->Reset();
    ASSERT_TRUE(tessel::Config::instance->ParseConfig(R"({"profile": {"initialHints": 2}})"));
    // Has to be open before Reset, since that is where the missing setting is reported.
    engine::LogCapture log;
    profile.Reset();
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "profile.initialWorldID"));
    EXPECT_EQ(profile.progress().GetWorld(Mode::BASIC, "basic-world-01").status, Status::UNLOCKED);
    // 2 comes from the small configuration, which shows that one missing setting does not stop the
    // others from being used.
    EXPECT_EQ(profile.player().hints(), 2);
}

}  // namespace
