/*
 * Loads the Gallery scene, runs it for some frames and checks it from outside: which components it
 * holds, what reaches the draw list, and how controls answer simulated clicks and typing. Steps
 * follow the load before positions or draw commands are read, since layout and drawing belong to
 * the frame. The expected counts, names and paths mirror the scene's own data, so a change to the
 * scene may have to be made here as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UiFixture.h"
#include "engine/AudioSource.h"
#include "engine/DrawList.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::DrawCommand;

class GalleryTest : public uitest::UiFixture {};

// T appears in no parameter, so callers have to name it.
template <class T>
size_t CountInScene(const engine::Node& root) {
    return root.GetComponentsInChildren<T>(true).size();
}

TEST_F(GalleryTest, ShowsEveryComponentAndEveryTilePicture) {
    // Opened before the load, so that the check at the end also sees what loading itself reported.
    engine::LogCapture log;
    engine::Scene* scene = engine::SceneLoader::Load("Gallery");
    ASSERT_NE(scene, nullptr);
    m_headless.Step(10);
    const engine::Node& root = *scene->FindRoot("Gallery");

    // Every kind of control is there.
    EXPECT_GT(CountInScene<engine::Image>(root), 0u);
    EXPECT_GT(CountInScene<engine::Label>(root), 0u);
    // The exact counts pin the scene's contents: a second dropdown, say, fails here until the
    // number is raised. Types checked with GT or GE may grow freely.
    EXPECT_EQ(CountInScene<engine::Button>(root), 2u);
    EXPECT_EQ(CountInScene<engine::Toggle>(root), 3u);
    EXPECT_EQ(CountInScene<engine::ToggleGroup>(root), 1u);
    EXPECT_EQ(CountInScene<engine::Dropdown>(root), 1u);
    EXPECT_EQ(CountInScene<engine::Slider>(root), 1u);
    EXPECT_EQ(CountInScene<engine::RangeSlider>(root), 1u);
    EXPECT_EQ(CountInScene<engine::InputField>(root), 1u);
    EXPECT_EQ(CountInScene<engine::ScrollView>(root), 2u);
    EXPECT_GE(CountInScene<engine::VerticalLayoutGroup>(root), 2u);
    EXPECT_GE(CountInScene<engine::HorizontalLayoutGroup>(root), 1u);
    EXPECT_EQ(CountInScene<engine::GridLayoutGroup>(root), 1u);
    EXPECT_GE(CountInScene<engine::ContentSizeFitter>(root), 1u);
    EXPECT_EQ(CountInScene<engine::ParticleSystem>(root), 1u);
    ASSERT_EQ(CountInScene<engine::AudioSource>(root), 1u);
    EXPECT_TRUE(root.GetComponentInChildren<engine::AudioSource>()->IsPlaying());

    const engine::DrawList& list = m_headless.DrawList();
    // Every drawable component drew: images once, texts and effects at least once.
    root.Walk(false, [&](const engine::Node& node) {
        for (const auto& c : node.Components()) {
            if (!c->IsActiveAndEnabled() || !c->HasTrait(engine::Component::TRAIT_GRAPHIC))
                continue;
            size_t drawn = 0;
            // The comparison counts as 0 or 1, so this adds up the commands that came from this
            // component.
            for (const DrawCommand& d : list.Commands())
                drawn += d.source == c.get();
            const auto* image = dynamic_cast<const engine::Image*>(c.get());
            // Either alpha at 0 makes the product 0, and such an image is not expected to draw.
            if (image && image->GetColor().a * image->GetTint().a == 0.0f) continue;  // hit areas
            const auto* label = dynamic_cast<const engine::Label*>(c.get());
            if (label && label->GetText().empty()) continue;  // the empty field's text
            if (image) {
                EXPECT_EQ(drawn, 1u) << node.GetName();
            } else {
                EXPECT_GE(drawn, 1u) << node.GetName();
            }
        }
        return true;
    });

    // All seventeen tile pictures, on screen.
    const char* TILES[] = {"Tile00",        "Tile01",  "Tile02",     "Tile03",         "Tile04",
                           "Tile05",        "Tile06",  "Tile07",     "Tile08",         "Tile09",
                           "Tile10",        "Tile11",  "TileLocked", "TileBackground", "TileBorder",
                           "TileFootprint", "TileSlot"};
    // A set, because a picture drawn in several places counts once. With the 17 names found and a
    // size of 17, no other picture of the atlas can be in the list.
    std::set<std::string> shown;
    for (const DrawCommand& d : list.Commands()) {
        if (d.kind != DrawCommand::Kind::QUAD) continue;
        // Calling rfind from position 0 is a starts-with test. The prefix is 19 characters long,
        // so the substr(19) below turns Atlases/TilesAtlas/Tile03 into Tile03.
        if (d.picture.rfind("Atlases/TilesAtlas/", 0) != 0) continue;
        for (const auto& corner : d.corners) {
            EXPECT_GE(corner.x, 0.0f);
            EXPECT_LE(corner.x, 1080.0f);
            EXPECT_GE(corner.y, 0.0f);
            EXPECT_LE(corner.y, 1920.0f);
        }
        shown.insert(d.picture.substr(19));
    }
    for (const char* tile : TILES)
        EXPECT_TRUE(shown.count(tile)) << tile;
    EXPECT_EQ(shown.size(), 17u);

    // Nothing in the gallery is broken; only a missing tile atlas may be reported.
    for (const auto& e : log.Entries()) {
        if (e.level == engine::LogLevel::INFO) continue;
        EXPECT_NE(e.message.find("TilesAtlas"), std::string::npos) << e.message;
    }
}

TEST_F(GalleryTest, ControlsRespondInsideTheScrollingPage) {
    ASSERT_NE(engine::SceneLoader::Load("Gallery"), nullptr);
    m_headless.Step(2);
    engine::World& world = m_headless.GetWorld();
    engine::Node* content =
        world.GetScene("Gallery")->FindRoot("Gallery")->Find("ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    auto* slider = content->Find("FakeSlider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    // A press at 0.8 of the width moves the value straight from 3 to 8, with no drag.
    m_headless.Click(At(content->Find("FakeSlider"), 0.8f, 0.5f));
    EXPECT_FLOAT_EQ(slider->GetValue(), 8.0f);
    ASSERT_NE(content->Find("Toggles/ToggleFreeSlot/ToggleFree"), nullptr);
    auto* free = content->Find("Toggles/ToggleFreeSlot/ToggleFree")->GetComponent<engine::Toggle>();
    m_headless.Click(Centre(content->Find("Toggles/ToggleFreeSlot/ToggleFree")));
    EXPECT_FALSE(free->IsOn());
    auto* dropdown = content->Find("ModeDropdown")->GetComponent<engine::Dropdown>();
    m_headless.Click(Centre(content->Find("ModeDropdown")));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list has just opened and gets a frame to be laid out before the centre of its item is
    // used for a click.
    m_headless.Step();
    m_headless.Click(Centre(dropdown->GetList()->Find("Viewport/Content/Item 3")));
    EXPECT_EQ(dropdown->GetValue(), 3);
}

}  // namespace

namespace {

// The gallery's identifier field takes letters and digits; what it refuses, it says so beside
// the text for a moment instead of dropping the character without a word.
TEST_F(GalleryTest, TheIdentifierFieldSaysWhatItTakesWhenItRefusesACharacter) {
    engine::Scene* scene = engine::SceneLoader::Load("Gallery");
    ASSERT_NE(scene, nullptr);
    m_headless.Step(5);
    const auto fields =
        scene->FindRoot("Gallery")->GetComponentsInChildren<engine::InputField>(true);
    ASSERT_EQ(fields.size(), 1u);
    engine::InputField* field = fields[0];
    std::vector<char32_t> refused;
    field->OnCharacterRefused.Subscribe([&](char32_t c) { refused.push_back(c); });
    // Looks for the notice among the drawn texts instead of asking the field, so a flag that is
    // set with nothing on screen is caught.
    auto noticeShown = [&] {
        for (const DrawCommand& c : m_headless.DrawList().Commands())
            if (c.kind == DrawCommand::Kind::TEXT &&
                c.text.find("letters and digits") != std::string::npos)
                return true;
        return false;
    };
    // Typed text goes to the focused field, so the focus comes first.
    field->Focus();
    m_headless.TypeText("ab12");
    m_headless.Step(2);
    EXPECT_EQ(field->GetText(), "ab12");
    EXPECT_FALSE(noticeShown()) << "nothing refused yet";

    // Four bytes but three characters: the last two bytes are UTF-8 for U+00E9, which must arrive
    // as one code point. It is a letter, yet refused, so not every letter passes.
    m_headless.TypeText(" !\xc3\xa9");
    m_headless.Step(2);
    EXPECT_EQ(field->GetText(), "ab12");
    EXPECT_EQ(refused, (std::vector<char32_t>{U' ', U'!', U'\u00e9'}));
    EXPECT_TRUE(field->IsRefusedNoticeShown());
    EXPECT_TRUE(noticeShown());

    m_headless.Step(200);  // well past the notice's time
    EXPECT_FALSE(field->IsRefusedNoticeShown());
    EXPECT_FALSE(noticeShown());
}

}  // namespace
