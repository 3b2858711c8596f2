/*
 * Checks how a string manager picks a language, loads its tables and answers look-ups, and how
 * labels and the flag selector build on it. Each test sets the device language and the profile,
 * calls Init on a manager living in a headless engine, and reads the outcome back. The label and
 * selector fixtures derive from the first one, so they use the same manager and step frames to let
 * their components run. The language override and the profile are reached through statics, so the
 * fixture resets them before a test starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "../progress/ProfileTestSupport.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/Game.h"
#include "localisation/LanguageSelector.h"
#include "localisation/MenuLocalization.h"
#include "localisation/StringManager.h"
#include "platform/headless/Headless.h"
#include "progress/Profile.h"

namespace {

using tessel::StringManager;

// A string manager over a small index: en (systemName "english", two files), de (one file and
// one missing file), fr, it.
class StringManagerTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the headless engine already exists when
    // components are registered and the node is created. Init is left to the tests, because they
    // first choose the device language, the profile or the override.
    StringManagerTest() {
        tessel::RegisterGameComponents();
        StringManager::SetLanguageOverride("");
        tessel::Profile::instance->Reset();
        m_manager = engine::Node::Create("Strings")->AddComponent<StringManager>();
    }
    // The override is static and would otherwise carry over into whichever test runs next in the
    // same process.
    ~StringManagerTest() override { StringManager::SetLanguageOverride(""); }

    // Call this before Init, since the language is chosen there; changing it later is not expected
    // to switch a loaded table.
    void Device(const std::string& language) {
        m_headless.GetPlatform().SetSystemLanguage(language);
    }
    // The stored choice, which can differ from the language shown: with "xx" stored, the manager
    // shows "en".
    std::string ProfileLanguage() {
        return tessel::Profile::instance->settings().general().language();
    }

    // Declared before m_headless, which is given its path. Members are destroyed in reverse, so
    // the folder also outlives the engine.
    profiletest::TempFolder m_data{"strings"};
    platform::Headless m_headless{{TESSEL_TEST_DATA_DIR "/strings", m_data.path().string()}};
    // Belongs to the node it was added to; the fixture never deletes it.
    StringManager* m_manager = nullptr;
};

TEST_F(StringManagerTest, TheDeviceLanguageChoosesTheTableOfAnEmptyProfile) {
    struct Case {
        const char* device;
        const char* chosen;
        const char* text;
    };
    // "english" in the index matches the device's "English"; Japanese is not listed.
    for (const Case& c : {Case{"German", "de", "Klassisch"}, Case{"Japanese", "en", "Classic"},
                          Case{"English", "en", "Classic"}, Case{"Unknown", "en", "Classic"}}) {
        SCOPED_TRACE(c.device);
        // Init writes its choice into an empty profile. Without this reset the Japanese case would
        // find the "de" left by the German one and never reach the device language.
        tessel::Profile::instance->settings().general().SetLanguage("");
        Device(c.device);
        m_manager->Init();
        EXPECT_TRUE(m_manager->initialized());
        EXPECT_EQ(ProfileLanguage(), c.chosen);
        EXPECT_EQ(m_manager->currentLanguageID(), c.chosen);
        EXPECT_EQ(m_manager->GetString("mode-name-basic"), c.text);
    }
}

TEST_F(StringManagerTest, TheProfilesChoiceWinsAndAnUnlistedOneFallsBackToTheDefault) {
    Device("German");
    tessel::Profile::instance->settings().general().SetLanguage("fr");
    m_manager->Init();
    EXPECT_EQ(m_manager->GetString("mode-name-basic"), "Classique");

    tessel::Profile::instance->settings().general().SetLanguage("xx");
    // The device is still German, yet the result is "en": a stored but unlisted choice goes to the
    // default, not to the device's language.
    m_manager->Init();
    EXPECT_EQ(m_manager->currentLanguageID(), "en");
    EXPECT_EQ(ProfileLanguage(), "xx");  // kept as the player left it
}

TEST_F(StringManagerTest, ACommandLineLanguageIsShownWithoutTouchingTheProfile) {
    Device("German");
    StringManager::SetLanguageOverride("it");
    m_manager->Init();
    EXPECT_EQ(m_manager->GetString("mode-name-basic"), "Classico");
    // The profile stays empty although Init ran, so an override is for this run only and is not
    // saved as the player's choice.
    EXPECT_EQ(ProfileLanguage(), "");

    engine::LogCapture log;
    StringManager::SetLanguageOverride("klingon");
    // An unlisted override is dropped with a warning, and the choice goes on as if none were
    // given: the profile is empty and the device German, so "de".
    m_manager->Init();
    EXPECT_EQ(m_manager->currentLanguageID(), "de");
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING, "klingon"));
}

TEST_F(StringManagerTest, TablesReadLineBreaksLaterFilesAndMissingFiles) {
    Device("English");
    m_manager->Init();
    EXPECT_EQ(m_manager->GetString("two-lines"), "one\ntwo");
    // Both English files hold this identifier, and the one loaded later wins.
    EXPECT_EQ(m_manager->GetString("twice"), "from the second file");
    EXPECT_EQ(m_manager->FormatString("level-name-format", 7), "Level 07");
    // Empty and unknown identifiers give no value rather than an empty text, so a caller can tell
    // a missing entry from a blank one.
    EXPECT_EQ(m_manager->GetString(""), std::nullopt);
    EXPECT_EQ(m_manager->GetString("nowhere"), std::nullopt);
    EXPECT_EQ(m_manager->FormatString("nowhere", 1), std::nullopt);

    engine::LogCapture log;
    // A missing file costs a warning, not the load: the call succeeds with the texts of the file
    // that is there.
    EXPECT_TRUE(m_manager->LoadLanguage("de"));  // one of its files is missing
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING,
                             "Failed to load strings from 'JSON/Strings/de/Missing.json'"));
    EXPECT_EQ(m_manager->GetString("twice"), "aus der ersten Datei");
    EXPECT_EQ(m_manager->GetString("only-english"), std::nullopt);  // nothing left over

    // A failed load keeps the identifier of the last language but leaves the table empty, so "de"
    // is still reported while a text it had gives nothing. Loading a listed language afterwards
    // recovers.
    EXPECT_FALSE(m_manager->LoadLanguage("ja"));
    EXPECT_EQ(m_manager->currentLanguageID(), "de");
    EXPECT_EQ(m_manager->GetString("mode-name-basic"), std::nullopt);
    EXPECT_TRUE(m_manager->LoadLanguage("en"));
    EXPECT_EQ(m_manager->GetString("mode-name-basic"), "Classic");
}

TEST_F(StringManagerTest, BeforeInitEveryLookUpAnswersNone) {
    EXPECT_EQ(m_manager->GetString("mode-name-basic"), std::nullopt);
    // Even a listed language cannot be loaded yet, because the index is read by Init.
    EXPECT_FALSE(m_manager->LoadLanguage("en"));
    EXPECT_TRUE(m_manager->languageIDs().empty());
}

TEST_F(StringManagerTest, ABrokenIndexLeavesTheManagerUninitialised) {
    profiletest::TempFolder resources("strings-broken");
    std::filesystem::create_directories(resources.path() / "JSON/Strings");
    // The key "en" appears twice in one object. The whole index is refused for that, instead of
    // one entry quietly winning.
    profiletest::WriteText(resources.path() / "JSON/Strings/Strings.json",
                           R"({"languages": {"en": {"files": []}, "en": {"files": []}}})");
    // The root must move before Init, which reads the index from it.
    engine::Resources::SetRoot(engine::Application::Files(), resources.path().string());
    engine::LogCapture log;
    m_manager->Init();
    EXPECT_FALSE(m_manager->initialized());
    EXPECT_TRUE(log.Contains(engine::LogLevel::WARNING,
                             "Failed to load string index from 'JSON/Strings/Strings.json'"));
    EXPECT_TRUE(m_manager->languageIDs().empty());
}

// --- localised labels ---

class MenuLocalizationTest : public StringManagerTest {
protected:
    // The text is set before the localisation component is added, because with no explicit
    // identifier the component takes the label's text as one. The translation appears only after a
    // frame has been stepped.
    engine::Label* MakeLabel(const std::string& text, engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::Create("Caption", parent);
        auto* label = node->AddComponent<engine::Label>();
        label->SetText(text);
        node->AddComponent<tessel::MenuLocalization>();
        return label;
    }
};

TEST_F(MenuLocalizationTest, ALabelTakesItsIdentifierFromItsTextAndFollowsTheLanguage) {
    Device("English");
    m_manager->Init();
    engine::Label* label = MakeLabel("mode-name-basic");
    engine::Label* missing = MakeLabel("only-english");
    EXPECT_EQ(label->GetText(), "mode-name-basic");  // until its first frame
    m_headless.Step();
    EXPECT_EQ(label->GetText(), "Classic");
    EXPECT_EQ(missing->GetText(), "English only");
    // No frame is stepped after this, so the labels have to change within the call itself.
    m_manager->LoadLanguage("de");
    EXPECT_EQ(label->GetText(), "Klassisch");
    EXPECT_EQ(missing->GetText(), "English only");  // German has no such text: kept
}

TEST_F(MenuLocalizationTest, AnInactiveLabelCatchesUpWhenActivated) {
    Device("English");
    m_manager->Init();
    engine::Label* label = MakeLabel("mode-name-basic");
    m_headless.Step();
    label->GetNode()->SetActive(false);
    // The inactive label misses this change and keeps "Classic"; activating it must fetch the
    // French text at once, without a frame.
    m_manager->LoadLanguage("fr");
    EXPECT_EQ(label->GetText(), "Classic");
    label->GetNode()->SetActive(true);
    EXPECT_EQ(label->GetText(), "Classique");
}

TEST_F(MenuLocalizationTest, ALabelMadeBeforeTheStringsLoadFillsInWhenTheyDo) {
    Device("German");
    engine::Node* node = engine::Node::Create("Tagline");
    auto* label = node->AddComponent<engine::Label>();
    auto* localisation = node->AddComponent<tessel::MenuLocalizationRichText>();
    // The label has no text to take an identifier from, so it is given here.
    localisation->SetStringID("mode-name-basic");
    m_headless.Step();
    EXPECT_EQ(label->GetText(), "");
    EXPECT_TRUE(label->IsRichText());
    // The component has already had its first frame with no strings loaded, so Init itself must
    // make it fill in.
    m_manager->Init();
    EXPECT_EQ(label->GetText(), "Klassisch");
}

// --- the language selector ---

class LanguageSelectorTest : public StringManagerTest {
protected:
    // Init runs on the manager first, so that the index is loaded when the selector builds its
    // flags. The subscription comes before any test calls Set, so m_raised records whatever a
    // choice raises.
    LanguageSelectorTest() {
        Device("English");
        m_manager->Init();
        engine::Node* node = engine::Templates::Instantiate("Prefabs/UI/LanguageSelector");
        node->SetSize({300, 130});  // narrower than the row, so it scrolls
        m_selector = node->GetComponent<tessel::LanguageSelector>();
        m_selector->Init();
        m_selector->onValueChanged.Subscribe(
            [this](const std::string& id) { m_raised.push_back(id); });
        m_headless.Step();
    }
    // Returns a list rather than one identifier, so a test notices when no flag or more than one
    // is selected.
    std::vector<std::string> Selected() {
        std::vector<std::string> ids;
        for (const auto& e : m_selector->elements()) {
            if (e->selected()) ids.push_back(e->languageID());
        }
        return ids;
    }
    tessel::LanguageSelector* m_selector = nullptr;
    // Identifiers passed to onValueChanged, in the order raised.
    std::vector<std::string> m_raised;
};

TEST_F(LanguageSelectorTest, OneFlagPerLanguageInOrderWithItsPicture) {
    // Stops the test here on a wrong count, since the lines below index up to 3.
    ASSERT_EQ(m_selector->elements().size(), 4u);
    const auto& first = *m_selector->elements()[0].Get();
    EXPECT_EQ(first.languageID(), "en");
    EXPECT_EQ(first.flag()->GetPicture(), "Atlases/Flags/FlagEN");
    EXPECT_EQ(m_selector->elements()[3]->languageID(), "it");
    // Making the selector selects nothing, although English is already loaded; that takes a Set or
    // a click.
    EXPECT_TRUE(Selected().empty());
}

TEST_F(LanguageSelectorTest, SetScrollsTheChosenFlagIntoViewAndRaisesNothing) {
    struct Case {
        const char* id;
        float position;
    };
    // The cases alternate between the two ends of the row, so each Set after the first must move
    // it, from 1 to 0 or back.
    for (const Case& c : {Case{"fr", 1.0f}, Case{"en", 0.0f}, Case{"it", 1.0f}, Case{"de", 0.0f}}) {
        m_selector->Set(c.id);
        EXPECT_EQ(Selected(), std::vector<std::string>{c.id});
        EXPECT_FLOAT_EQ(m_selector->scrollRect()->GetHorizontalNormalizedPosition(), c.position)
            << c.id;
    }
    EXPECT_EQ(m_selector->languageID(), "de");
    // An unlisted identifier clears the selection, but languageID still answers the last listed
    // one.
    m_selector->Set("ja");
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_selector->languageID(), "de");
    EXPECT_TRUE(m_raised.empty());
    // The selected flag shows its own colours and its frame; the others are grey.
    m_selector->Set("de");
    const auto& de = *m_selector->elements()[1].Get();
    const auto& en = *m_selector->elements()[0].Get();
    EXPECT_EQ(de.flag()->GetColor(), tessel::LanguageSelectorElement::COLOR_SELECTED);
    EXPECT_TRUE(de.selectionIndicator()->IsActiveSelf());
    EXPECT_EQ(en.flag()->GetColor(), tessel::LanguageSelectorElement::COLOR_UNSELECTED);
    EXPECT_FALSE(en.selectionIndicator()->IsActiveSelf());
}

TEST_F(LanguageSelectorTest, ClickingAnotherFlagChoosesItAndTheChosenOneDoesNothing) {
    m_selector->Set("en");
    auto click = [&](size_t index) {
        engine::Vector2 c[4];
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the flag's centre.
        m_selector->elements()[index]->GetNode()->GetWorldCorners(c);
        m_headless.Click((c[0] + c[2]) * 0.5f);
    };
    // Flag 0 is "en", already chosen by Set, so the click raises nothing.
    click(0);
    EXPECT_TRUE(m_raised.empty());
    click(1);
    EXPECT_EQ(m_raised, std::vector<std::string>{"de"});
    EXPECT_EQ(m_selector->languageID(), "de");
    EXPECT_EQ(Selected(), std::vector<std::string>{"de"});
    // Writing an identifier no flag has still reports the previous choice.
    m_selector->languageID("ja");
    EXPECT_EQ(m_raised.back(), "de");
    EXPECT_TRUE(Selected().empty());
}

}  // namespace
