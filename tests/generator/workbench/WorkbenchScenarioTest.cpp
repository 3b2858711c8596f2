// The workbench booted through the shipped start scene, driven by keys and clicks as a designer
// drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TestFolders.h"
#include "engine/CanvasGroup.h"
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "generator/LevelGenerator.h"
#include "generator/workbench/LevelGeneratorScreen.h"
#include "generator/workbench/LevelGeneratorSettingsPopup.h"
#include "generator/workbench/LevelGeneratorStatsPanel.h"
#include "localisation/StringManager.h"
#include "platform/headless/Headless.h"
#include "play/Level.h"
#include "play/Piece.h"
#include "progress/LevelManager.h"
#include "startup/InitializationManager.h"
#include "ui/framework/PopupManager.h"
#include "ui/framework/ScreenManager.h"
#include "util/Utils.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;
using tessel::LevelGeneratorScreen;
using tessel::LevelManager;
using tessel::Mode;
using tessel::PopupManager;

// Boots the whole game for each test and leaves it on the workbench with its settings popup open.
// Most tests therefore begin with ConfirmSettings(), which closes the popup and makes the first
// level; those that fill in the popup do so before that.
class WorkbenchScenario : public testing::Test {
protected:
    void SetUp() override {
        dataDir = test_support::FreshDataDir("workbench");
        headless = std::make_unique<platform::Headless>(
            platform::HeadlessOptions{TESSEL_RESOURCES_DIR, dataDir});
        // Has to come before Boot, which starts the scene that opens this screen. The setting
        // outlives the game, so TearDown clears it for later tests.
        tessel::Loader::SetFirstScreen("workbench", "");
        tessel::Boot("Start");
        ASSERT_TRUE(headless->StepUntil([] {
            return tessel::ScreenManager::instance &&
                   tessel::ScreenManager::instance->currentScreenName() == "workbench";
        }));
        screen = dynamic_cast<LevelGeneratorScreen*>(
            tessel::ScreenManager::instance->GetCurrentScreen());
        ASSERT_TRUE(screen);
        // A failed assertion in SetUp keeps the test body from running, so the tests can use
        // screen and levels without checking them.
        ASSERT_TRUE(WaitForPopup("levelGeneratorSettings"));
        levels = LevelManager::instance;
    }
    void TearDown() override {
        tessel::Loader::SetFirstScreen("", "");
        headless.reset();
    }

    // Waits until the named popup is on top and has reached SHOWING, so keys and clicks do not
    // arrive while it is still opening. The manager may not exist yet and is checked for null.
    bool WaitForPopup(const std::string& name) {
        return headless->StepUntil([&] {
            PopupManager* popups = PopupManager::instance;
            tessel::Popup* top = popups ? popups->GetCurrentPopup() : nullptr;
            return top && popups->currentPopupName() == name &&
                   top->GetDisplayState() == tessel::Popup::DisplayState::SHOWING;
        });
    }
    // At 30 steps to the second, this gives the popup one second to go.
    bool NoPopup() {
        return headless->StepUntil([] { return !PopupManager::instance->showing(); }, 30);
    }
    // Needs a popup on show, as the current one is used unchecked.
    engine::Node* PopupNode() { return PopupManager::instance->GetCurrentPopup()->GetNode(); }
    // Confirms the settings with the Return key, as a designer does.
    void ConfirmSettings() {
        // If the seed is still 0, closing the settings draws a new one; a typed identifier keeps
        // its own. The assertion below leaves this helper only, and the calling test carries on.
        headless->PressKey(Key::RETURN);
        ASSERT_TRUE(NoPopup());
        headless->Step(2);
    }
    void Press(Key key) {
        headless->PressKey(key);
        // A few frames for the game to take the key and act on it before the test looks at the
        // result.
        headless->Step(3);
    }
    // Pieces placed on the board count whether or not they are in state SOLVED; those still in the
    // palette do not. A level shown solved gives more than 0, one ready to play gives 0.
    int PiecesOnBoard() const {
        int count = 0;
        for (const tessel::Piece* piece : screen->level()->pieces())
            count += piece->state() == tessel::Piece::State::BOARD ||
                             piece->state() == tessel::Piece::State::SOLVED
                         ? 1
                         : 0;
        return count;
    }
    // Both numbers count from 0, so SlotFile(0, 1) is the second level of the first world. The
    // entry comes from the current mode's worlds and is placed below the data folder.
    std::string SlotFile(int world, int index) const {
        return dataDir + "/" +
               levels->Worlds(levels->GetMode())[static_cast<size_t>(world)]
                   .GetLevels()[static_cast<size_t>(index)];
    }

    std::string dataDir;
    // Owns the running game. The two pointers below refer to objects of that game and are not
    // owned here.
    std::unique_ptr<platform::Headless> headless;
    LevelGeneratorScreen* screen = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(WorkbenchScenario, OpensOnBasicWorldOneLevelOneAndClosingTheSettingsGeneratesWithANewSeed) {
    EXPECT_EQ(levels->GetMode(), Mode::BASIC);
    ASSERT_TRUE(levels->world() && levels->level());
    EXPECT_EQ(levels->world()->GetIndex(), 0);
    EXPECT_EQ(levels->level()->GetIndex(), 0);
    EXPECT_EQ(screen->params().GetSeed(), 0) << "the popup clears the seed when it opens";
    // Opening the workbench makes nothing by itself; the first level comes from confirming the
    // settings.
    EXPECT_FALSE(screen->levelProps());

    ConfirmSettings();
    ASSERT_TRUE(screen->levelProps());
    EXPECT_NE(screen->params().GetSeed(), 0);
    // The identifier is the serialized settings, seed included, so typing the one shown in the
    // title brings the same level back.
    EXPECT_EQ(screen->levelProps()->GetId(), screen->params().Serialize());
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(screen->title().rfind("Basic - World 01 - Level 01\n", 0), 0u) << screen->title();
    EXPECT_NE(screen->title().find(screen->levelProps()->GetId()), std::string::npos);
    EXPECT_GT(PiecesOnBoard(), 0) << "a new level is shown solved";
    ASSERT_TRUE(screen->rating());
    EXPECT_GE(screen->rating()->solutions, 1) << "a generated level has its own solution";
    EXPECT_NE(screen->statsPanel()->keyText().find("Boadr height"), std::string::npos);
    EXPECT_NE(screen->statsPanel()->keyText().find("Difficulty"), std::string::npos);
}

TEST_F(WorkbenchScenario, ATypedIdentifierGeneratesExactlyItsLevel) {
    tessel::LevelGeneratorParams typed = tessel::LevelGeneratorParams::Defaults(123456789);
    // Piece counts and decoys are moved away from the chosen defaults as well, so taking over the
    // seed alone would not give the expected level.
    typed.SetPieceCountMin(3);
    typed.SetPieceCountMax(3);
    typed.SetFakePiece(0.0f);
    const std::string id = typed.Serialize();
    engine::InputField* field = nullptr;
    tessel::Utils::BindComponent(field, "IDInputField", PopupNode());
    ASSERT_TRUE(field);
    // The identifier has 22 characters, and this is all but the last.
    field->SetText(id.substr(0, 21));  // not yet a whole identifier: nothing taken over
    EXPECT_EQ(screen->params().GetSeed(), 0);
    field->SetText(id);
    ConfirmSettings();

    ASSERT_TRUE(screen->levelProps());
    EXPECT_EQ(screen->levelProps()->GetId(), id);
    tessel::LevelGeneratorStats stats;
    // Set after the identifier was made, to match the mode in which the workbench opens.
    typed.SetMode(Mode::BASIC);
    const auto expected = tessel::LevelGenerator().Generate(typed, stats);
    ASSERT_TRUE(expected);
    // Compared with a generator of the test's own, so the full text has to agree and not just the
    // identifier.
    EXPECT_EQ(screen->levelProps()->ToText(), expected->ToText());
}

TEST_F(WorkbenchScenario, SpaceMakesNewLevelsAndUpShowsThePlayedLevelSolvedAgain) {
    ConfirmSettings();
    ASSERT_TRUE(screen->levelProps());
    const std::string first = screen->levelProps()->GetId();
    Press(Key::SPACE);
    ASSERT_TRUE(screen->levelProps());
    const std::string second = screen->levelProps()->GetId();
    Press(Key::SPACE);
    ASSERT_TRUE(screen->levelProps());
    // Each press of Space has to draw another seed, which changes the identifier.
    EXPECT_NE(first, second);
    EXPECT_NE(second, screen->levelProps()->GetId());

    const int solved = PiecesOnBoard();
    ASSERT_GT(solved, 0);
    Press(Key::DOWN);  // back to the palette, ready to play
    // More frames than Press gives, so that the pieces have left the board before they are
    // counted.
    headless->Step(10);
    EXPECT_EQ(PiecesOnBoard(), 0);
    Press(Key::UP);
    // The same number as before Down, so Up has put the whole solution back and not a part of it.
    EXPECT_EQ(PiecesOnBoard(), solved);
}

TEST_F(WorkbenchScenario, TheTitleStarsASlotThatHasAFile) {
    ConfirmSettings();
    const fs::path second = SlotFile(0, 1);
    fs::create_directories(second.parent_path());
    // The stream is a temporary and closes here, so the file is complete before the title is
    // looked at.
    std::ofstream(second) << screen->levelProps()->ToText();
    // The newline right after the number is what rules out a star.
    EXPECT_NE(screen->title().find("Level 01\n"), std::string::npos) << screen->title();
    Press(Key::RIGHT);
    EXPECT_EQ(levels->level()->GetIndex(), 1);
    EXPECT_NE(screen->title().find("Level 02*\n"), std::string::npos) << screen->title();
    Press(Key::RIGHT);
    // The star belongs to the slot that has a file: one step further on it is gone again.
    EXPECT_NE(screen->title().find("Level 03\n"), std::string::npos) << screen->title();
}

TEST_F(WorkbenchScenario, RightOnTheLastLevelOfTheLastWorldGoesToWorldOne) {
    ConfirmSettings();
    const auto& worlds = levels->worlds();
    ASSERT_GT(worlds.size(), 1u);
    // SetWorld takes a pointer, so this passes an element of the manager's own list and not a
    // copy.
    levels->SetWorld(&worlds.back());
    ASSERT_TRUE(levels->LoadLevel(static_cast<int>(worlds.back().GetLevels().size()) - 1));
    Press(Key::RIGHT);
    EXPECT_EQ(levels->world()->GetIndex(), 0);
    EXPECT_EQ(levels->level()->GetIndex(), 0);
    // Notices count worlds from 1 while the indexes count from 0.
    EXPECT_EQ(screen->notificationText(), "World 1");
    // Left from the first level of the first world wraps the other way, to the last world.
    Press(Key::LEFT);
    EXPECT_EQ(levels->world()->GetIndex(), static_cast<int>(worlds.size()) - 1);
    EXPECT_EQ(screen->notificationText(), "World " + std::to_string(worlds.size()));
}

TEST_F(WorkbenchScenario, ASliderAtThreeReadsThirtyPercent) {
    engine::Slider* slider = nullptr;
    engine::Label* text = nullptr;
    tessel::Utils::BindComponent(slider, "LockedSlider", PopupNode());
    tessel::Utils::BindComponent(text, "LockedSliderText", PopupNode());
    ASSERT_TRUE(slider && text);
    EXPECT_EQ(text->GetText(), "50%");
    // The slider counts in tenths: 3 reads as 30% and reaches the parameters as 0.3, and the 50%
    // it opens with stands for 5.
    slider->SetValue(3.0f);
    EXPECT_EQ(text->GetText(), "30%");
    ConfirmSettings();
    // Read after confirming, when the popup has handed its values to the screen.
    EXPECT_FLOAT_EQ(screen->params().GetLockedCells(), 0.3f);
}

// A world whose name is too long for the dropdown's box ends in "..." inside it; a short one
// shows whole.
TEST_F(WorkbenchScenario, AWorldNameTooLongForItsBoxEndsInAnEllipsis) {
    engine::Dropdown* worlds = nullptr;
    tessel::Utils::BindComponent(worlds, "WorldDropdown", PopupNode());
    ASSERT_TRUE(worlds && worlds->GetCaption());
    engine::Label* caption = worlds->GetCaption();
    // The test picks options 4 and 2 by position, so it needs at least five.
    ASSERT_GE(worlds->GetOptions().size(), 5u);
    const std::string whole = worlds->GetOptions()[4];
    worlds->SetValue(4);
    headless->Step(2);
    const float width = caption->GetNode()->GetRect().width;
    // If the fifth name fitted, the checks below would test nothing, so this makes sure it is
    // wider than its box.
    ASSERT_GT(caption->MeasureWidth(whole), width) << whole << " fits, so nothing is tested";
    EXPECT_LE(caption->GetPreferredWidth(), width);
    const std::string shown = caption->GetText();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // What stands before the dots has to be the beginning of the real name, not some other text.
    EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << shown;

    // Going back to a short name must also remove the dots left from the long one.
    worlds->SetValue(2);
    headless->Step(2);
    EXPECT_EQ(caption->GetText(), worlds->GetOptions()[2]);
}

TEST_F(WorkbenchScenario, SavingWritesTheSlotFileMovesOnAndAsksBeforeReplacingAFile) {
    ConfirmSettings();
    levels->LoadLevel(2);  // not a tutorial slot
    // The slot was changed through the manager and not by a key, so the screen has to be told to
    // look again.
    screen->Refresh();
    // Taken before saving, with the newline that the file ends in.
    const std::string saved = screen->levelProps()->ToText() + "\n";
    const std::string path = SlotFile(0, 2);
    // With no popup open, Return saves; while the settings are open, the same key confirms them.
    Press(Key::RETURN);
    ASSERT_TRUE(fs::exists(path));
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, saved);
    EXPECT_EQ(levels->level()->GetIndex(), 3) << "on to the next slot";
    EXPECT_EQ(screen->notificationText(), "Level saved");

    // Saving moved on to the fourth slot, so one step back is the slot that now has a file.
    Press(Key::LEFT);
    EXPECT_NE(screen->title().find("Level 03*"), std::string::npos) << screen->title();
    // A new level, so that the replacement can be told from what was saved first.
    Press(Key::SPACE);
    Press(Key::RETURN);
    ASSERT_TRUE(WaitForPopup("levelGenerationOverwritePopup"))
        << PopupManager::instance->currentPopupName() << " " << screen->title();
    std::ifstream again(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), saved)
        << "nothing replaced before the designer says so";
    // Read before confirming, while the screen still shows the level that is to be written.
    const std::string replacement = screen->levelProps()->ToText() + "\n";
    // The popup tells its buttons apart by name, so the string has to match this spelling exactly.
    PopupManager::instance->GetCurrentPopup()->OnClick("ButtonConifrm");
    ASSERT_TRUE(NoPopup());
    std::ifstream after(path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), replacement);
}

TEST_F(WorkbenchScenario, AWorldWhoseLevelPathLeavesTheDataFolderIsRefused) {
    ConfirmSettings();
    tessel::WorldProperties rogue;
    // Level entries are joined to the data folder, so the first one would land in the folder above
    // it.
    rogue.SetLevels({"../escaped.json", "/tmp/absolute.json"});
    levels->SetWorld(&rogue);
    levels->LoadLevel(0);
    // Gives the screen a level to save, so the refusal can only be about the path.
    screen->Generate(true);
    Press(Key::RETURN);
    EXPECT_FALSE(fs::exists(fs::path(dataDir).parent_path() / "escaped.json"));
    EXPECT_EQ(screen->notificationText(),
              "This world's level path leaves the data folder. Nothing was saved.");
    EXPECT_FALSE(PopupManager::instance->showing());
    // A successful save moves on to the next slot, so staying put is a further sign that nothing
    // was saved.
    EXPECT_EQ(levels->level()->GetIndex(), 0) << "the slot stays";
    // The manager was given the address of a local object and must be pointed back at a world of
    // its own before that object is gone.
    levels->SetWorld(&levels->worlds().front());  // the rogue world goes out of scope
}

TEST_F(WorkbenchScenario, EditRegeneratesTheCurrentLevelFromItsOwnIdentifier) {
    ConfirmSettings();
    ASSERT_TRUE(levels->LoadLevel(2));
    const std::string shipped = levels->level()->ToText();
    // Leaves the workbench so that it can be entered again, this time with the edit argument. The
    // pointer from SetUp is used afterwards, so the test counts on the same screen object coming
    // back.
    tessel::ScreenManager::instance->SetScreen("main");
    headless->Step(5);
    tessel::ScreenManager::instance->SetScreen("workbench", "edit", true);
    headless->Step(5);
    EXPECT_FALSE(PopupManager::instance->showing()) << "no settings when editing";
    ASSERT_TRUE(screen->levelProps());
    // The shipped text comes out again in full, so the level's identifier holds all that is needed
    // to rebuild it.
    EXPECT_EQ(screen->levelProps()->ToText(), shipped);
    EXPECT_GT(PiecesOnBoard(), 0);
}

// On a machine so slow that every attempt takes a second, the designer's own identifier still
// makes exactly its level, while a search with a fresh seed gives up after 3 seconds.
TEST_F(WorkbenchScenario, OnASlowMachineAnIdentifierStillMakesItsLevelAndOnlySearchesGiveUp) {
    ConfirmSettings();
    ASSERT_TRUE(screen->generator());
    double now = 0.0;
    // Every reading is one second after the last. The first is 1 and not 0, which does not matter
    // because elapsed time is a difference.
    screen->generator()->SetTimeSource([&now] { return now += 1.0; });

    std::optional<tessel::LevelGeneratorParams> slow;
    tessel::LevelGeneratorStats fast;
    std::optional<tessel::LevelProperties> expected;
    // The loop ends as soon as slow is set, before expected and fast are overwritten, so all three
    // describe the same seed.
    for (int32_t seed = 1; seed < 400 && !slow; ++seed) {
        auto params = tessel::LevelGeneratorParams::Defaults(seed);
        params.SetMode(Mode::BASIC);
        expected = tessel::LevelGenerator().Generate(params, fast);
        // Four attempts go past the three that a 3 s limit allows with this clock. Boards over 9
        // cells either way are left out because the workbench refuses them.
        if (expected && fast.iterations >= 4 && expected->GetBoard().GetWidth() <= 9 &&
            expected->GetBoard().GetHeight() <= 9)
            slow = params;
    }
    ASSERT_TRUE(slow) << "no seed needed four attempts";
    // Written straight into the screen's parameters, without going through the popup.
    screen->params() = *slow;
    // False keeps the seed that was set, as for a designer's own identifier; true, used further
    // down, draws a fresh seed and puts the search under the time limit.
    screen->Generate(false);
    ASSERT_TRUE(screen->levelProps());
    EXPECT_EQ(screen->levelProps()->ToText(), expected->ToText());
    EXPECT_EQ(screen->stats().iterations, fast.iterations);

    // At least 12 tiles for 9 cells: no seed can do it, and the search stops on time.
    screen->params().SetWidth(3);
    screen->params().SetHeight(3);
    screen->params().SetPieceCountMin(4);
    screen->params().SetPieceSizeMin(3);
    screen->Generate(true);
    EXPECT_FALSE(screen->levelProps());
    EXPECT_EQ(screen->stats().iterations, 3);
}

TEST_F(WorkbenchScenario, ABoardLargerThanTheGameShowsIsRefused) {
    tessel::LevelGeneratorParams huge = tessel::LevelGeneratorParams::Defaults(77);
    huge.SetWidth(15);
    huge.SetHeight(15);
    huge.SetPieceCountMin(8);
    huge.SetPieceCountMax(10);
    huge.SetHorizontalSymmetry(0.0f);
    huge.SetVerticalSymmetry(0.0f);
    // The size goes in as a typed identifier, the way a designer could ask for it.
    engine::InputField* field = nullptr;
    tessel::Utils::BindComponent(field, "IDInputField", PopupNode());
    ASSERT_TRUE(field);
    field->SetText(huge.Serialize());
    ConfirmSettings();
    EXPECT_EQ(screen->notificationText().rfind("The board came out", 0), 0u)
        << screen->notificationText();
    // Two endings are accepted after the notice: a level that fits within 9 by 9, or no level and
    // the failure popup. A larger board on show is not.
    if (screen->levelProps()) {
        EXPECT_LE(screen->levelProps()->GetBoard().GetWidth(), 9);
        EXPECT_LE(screen->levelProps()->GetBoard().GetHeight(), 9);
    } else {
        EXPECT_TRUE(WaitForPopup("levelGenerationFailed"));
    }
}

// A world whose level paths name the player's own files, or anything but a level file, saves
// nothing over them.
TEST_F(WorkbenchScenario, AWorldWhoseLevelPathIsNotALevelFileIsRefused) {
    ConfirmSettings();
    // The profile comes first because the loops treat it differently. The third entry lies in a
    // real level folder and is wrong just in having one digit in its number.
    const std::vector<std::string> entries = {"profile.dat", "analytics.jsonl",
                                              "JSON/Levels/Basic/World01/Level1.json",
                                              "JSON/Config.json"};
    std::vector<std::string> before;
    for (const std::string& entry : entries) {
        // The game writes the profile itself, so that one is left as it is; the others get a known
        // text to compare with.
        if (entry != "profile.dat")
            test_support::WriteFileText(dataDir + "/" + entry, "the player's own " + entry);
        before.push_back(test_support::ReadFileText(dataDir + "/" + entry));
    }
    ASSERT_FALSE(before[0].empty()) << "the game has saved its profile";
    tessel::WorldProperties rogue;
    rogue.SetLevels(entries);
    levels->SetWorld(&rogue);
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i]);
        levels->LoadLevel(static_cast<int>(i));
        // A new level for each entry, so there is something to save every time.
        screen->Generate(true);
        Press(Key::RETURN);
        // Read after the attempt. A level's text is JSON and begins with a brace, which is how a
        // replaced profile would be noticed.
        const std::string after = test_support::ReadFileText(dataDir + "/" + entries[i]);
        // The game saves its profile on its own meanwhile; it must stay a profile.
        if (i == 0)
            EXPECT_NE(after.front(), '{') << "a level replaced the profile";
        else
            EXPECT_EQ(after, before[i]);
        EXPECT_EQ(screen->notificationText().rfind("This slot's file is not a level file", 0), 0u)
            << screen->notificationText();
        // Each refusal leaves the manager where it was, so the next round starts from a known
        // slot.
        EXPECT_EQ(levels->level()->GetIndex(), static_cast<int>(i)) << "the slot stays";
    }
    levels->SetWorld(&levels->worlds().front());  // the rogue world goes out of scope
}

// A slot file or a folder on the way that is a symbolic link is never followed.
TEST_F(WorkbenchScenario, ASymbolicLinkOnTheWayToTheSlotIsRefused) {
    ConfirmSettings();
    const std::string outside = test_support::FreshDataDir("workbench-outside");
    // The file the link points to. Its text is the evidence: it has to read the same after each
    // way of saving.
    test_support::WriteFileText(outside + "/victim.txt", "outside");
    const std::string slot = SlotFile(0, 1);
    fs::create_directories(fs::path(slot).parent_path());
    // The slot's name exists but leads out of the data folder, so a plain write to it would change
    // the file outside.
    fs::create_symlink(outside + "/victim.txt", slot);
    levels->LoadLevel(1);
    screen->Generate(true);
    Press(Key::RETURN);
    Press(Key::RETURN);  // and past the question whether to replace it
    // The popup may or may not appear, so it is confirmed if it does; the link must hold out even
    // when replacing was agreed to.
    if (PopupManager::instance->showing())
        PopupManager::instance->GetCurrentPopup()->OnClick("ButtonConifrm");
    headless->Step(3);
    EXPECT_EQ(test_support::ReadFileText(outside + "/victim.txt"), "outside");
    // The link has to be there still: replacing it with a level file would count as a failure too.
    EXPECT_TRUE(fs::is_symlink(slot));

    // A mode's folder that is a link.
    fs::remove_all(dataDir + "/JSON/Levels/Basic");
    fs::create_directory_symlink(outside, dataDir + "/JSON/Levels/Basic");
    levels->LoadLevel(2);
    screen->Generate(true);
    Press(Key::RETURN);
    // Following the link would create the world's folder on the other side, so its absence shows
    // that not even a folder was made there.
    EXPECT_FALSE(fs::exists(outside + "/World01")) << "written through the linked folder";
    EXPECT_EQ(screen->notificationText().rfind("This slot's file is not a level file", 0), 0u)
        << screen->notificationText();
}

TEST(WorkbenchPaths, OnlyLevelFilesOfAModeAreSlots) {
    struct Case {
        const char* path;
        bool slot;
    };
    // Numbers need two digits or more: World100 and Level123 pass, World1 and Level1 do not. The
    // whole path has to match, so a further ending, an extra folder or a leading "./" is refused,
    // even where it would name the same file.
    const Case cases[] = {{"JSON/Levels/Basic/World01/Level01.json", true},
                          {"JSON/Levels/Daily/World100/Level123.json", true},
                          {"JSON/Levels/Rotation/World04/Level30.json", true},
                          {"JSON/Levels/Premium/World02/Level01.json", true},
                          {"JSON/Levels/Basic/World1/Level01.json", false},
                          {"JSON/Levels/Basic/World01/Level1.json", false},
                          {"JSON/Levels/Basic/World01/Level01.json.bak", false},
                          {"JSON/Levels/Other/World01/Level01.json", false},
                          {"JSON/Levels/Basic/Levels.json", false},
                          {"JSON/Levels/Basic/World01/Sub/Level01.json", false},
                          {"profile.dat", false},
                          {"analytics.jsonl", false},
                          {"./JSON/Levels/Basic/World01/Level01.json", false}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelGeneratorScreen::IsLevelSlotPath(c.path), c.slot) << c.path;
}

TEST(WorkbenchPaths, OnlyPathsThatStayInsideTheDataFolderAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    // Two dots count when they are a whole step of the path, so "Level..json" passes. A backslash
    // separates steps like a slash, and a path that is empty or ends in a slash names no file.
    const Case cases[] = {{"JSON/Levels/Basic/World01/Level01.json", true},
                          {"Level..json", true},
                          {"../Level.json", false},
                          {"JSON/../../Level.json", false},
                          {"JSON\\..\\Level.json", false},
                          {"/etc/Level.json", false},
                          {"C:/Level.json", false},
                          {"~/Level.json", false},
                          {"", false},
                          {"JSON/", false}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelGeneratorScreen::IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(WorkbenchTexts, PercentagesAndSentenceCaseLabels) {
    // The argument is the slider's position from 0 to 10, so the text is ten times that number.
    EXPECT_EQ(tessel::LevelGeneratorSettingsPopup::PercentText(3.0f), "30%");
    EXPECT_EQ(tessel::LevelGeneratorSettingsPopup::PercentText(0.0f), "0%");
    EXPECT_EQ(tessel::LevelGeneratorSettingsPopup::PercentText(10.0f), "100%");
    EXPECT_EQ(tessel::LevelGeneratorStatsPanel::ToSentenceCase("boadrHeight"), "Boadr height");
    EXPECT_EQ(tessel::LevelGeneratorStatsPanel::ToSentenceCase("rotatedPieceCount"),
              "Rotated piece count");
}

}  // namespace

namespace {

// The notice shows at once, holds, then fades; a long one stays inside its pill; the
// workbench's titles read in one language whatever the game's language is.
TEST_F(WorkbenchScenario, NoticesShowAtOnceStayInTheirPillAndTitlesReadInOneLanguage) {
    // Loaded before the first level is made, so the title is built while the game's language is
    // German.
    ASSERT_TRUE(tessel::StringManager::instance->LoadLanguage("de"));
    ConfirmSettings();
    EXPECT_EQ(screen->title().rfind("Basic - World 01 - Level ", 0), 0u) << screen->title();
    screen->ShowNotification("Der Ordner konnte nicht geöffnet werden. Bitte erneut versuchen.");
    // A single frame, so a notice that faded in would not be at full strength yet.
    headless->Step();
    engine::Node* notice = tessel::Utils::FindNode(screen->GetNode(), "Notification");
    ASSERT_NE(notice, nullptr);
    auto* group = notice->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f) << "seen from the first frame";
    engine::Vector2 pill[4];
    // Corners 0 and 2 are opposite each other and are used below as the smallest and largest x and
    // y.
    notice->GetWorldCorners(pill);
    int runs = 0;
    // Looks at what was really drawn and not at the layout, so text that runs over the edge is
    // caught. Every drawn text run from a node of this name is checked, and empty ones are passed
    // over.
    for (const engine::DrawCommand* c : headless->DrawList().FindByNode("Text")) {
        if (c->kind != engine::DrawCommand::Kind::TEXT || c->text.empty()) continue;
        ++runs;
        for (const engine::Vector2& corner : c->corners) {
            EXPECT_GE(corner.x, pill[0].x) << c->text;
            EXPECT_LE(corner.x, pill[2].x) << c->text;
            // Half a unit of slack up and down; from side to side there is none.
            EXPECT_GE(corner.y, pill[0].y - 0.5f) << c->text;
            EXPECT_LE(corner.y, pill[2].y + 0.5f) << c->text;
        }
    }
    EXPECT_GE(runs, 2) << "wrapped onto two lines";
    // With the single frame above, this is 31 frames after the notice appeared, and 61 after the
    // next wait.
    headless->Step(30);  // 1 s: still held
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    headless->Step(30);  // 2 s: faded
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);

    Press(Key::S);
    ASSERT_TRUE(WaitForPopup("levelGeneratorSettings"));
    auto* modes =
        tessel::Utils::FindNode(PopupNode(), "ModeDropdown")->GetComponent<engine::Dropdown>();
    ASSERT_NE(modes, nullptr);
    // The mode names stay in English although German is loaded, and their order is checked too.
    EXPECT_EQ(modes->GetOptions(),
              (std::vector<std::string>{"Basic", "Premium", "Rotations", "Daily"}));
}

}  // namespace
