// Checks of the shipped string files and of everything that asks them for texts. They discover
// templates, data files and code on their own, so new screens are covered the day they land.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/TextMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Game.h"
#include "localisation/MenuLocalization.h"
#include "localisation/StringManager.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlFonts.h"
#include "screens/WorldLockedPopup.h"
#include "util/Format.h"
#include "util/Utils.h"

namespace fs = std::filesystem;

namespace {

using tessel::StringManager;
using Table = std::map<std::string, std::string>;

const fs::path RESOURCES(TESSEL_RESOURCES_DIR);
// Expects the sources beside the resource folder. parent_path() drops the last path component, so
// the macro must not end in a slash, or the result would be a src folder inside the resources.
const fs::path SOURCES = RESOURCES.parent_path() / "src";
// Tools for developers, not screens a player sees.
// Designers' pages, never shown to players.
const std::set<std::string> DEVELOPER_SCENES = {"Scenes/Gallery", "Scenes/PictureSheet",
                                                "Scenes/Widgets", "Prefabs/UI/WidgetBoard"};
// Names that are the same in every language.
const std::set<std::string> BRAND_NAMES = {"Tessel"};

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

engine::Json ReadJson(const fs::path& path) {
    return engine::Json::parse(Read(path), nullptr, true, true);
}

// Every template and scene, as resource paths without extension.
std::vector<std::string> Templates() {
    std::vector<std::string> paths;
    for (const char* folder : {"Prefabs", "Scenes"}) {
        // The paths keep their folder but lose the root and the extension:
        // Prefabs/Screens/GameScreen.json under the resources becomes
        // "Prefabs/Screens/GameScreen". DEVELOPER_SCENES and CodeFilledLabels use the same form,
        // and their entries are compared with it exactly.
        for (const auto& e : fs::recursive_directory_iterator(RESOURCES / folder)) {
            if (e.is_regular_file() && e.path().extension() == ".json")
                paths.push_back(fs::relative(e.path(), RESOURCES).replace_extension().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// What one template node says about its text. The localised flag is kept apart from stringID
// because a localisation component may leave the identifier empty; the label's own text then
// serves as the identifier.
struct TemplateLabel {
    std::string path;
    std::string node;
    std::string text;      // the label's template text
    std::string stringID;  // from the localisation component; "" when it has none
    bool localised = false;
};

// Walks the tree depth first and appends to out, passing the same template path down to each node.
// A node with neither a label nor a localisation component adds nothing, but its children are
// still visited.
void CollectLabels(const engine::Json& node, const std::string& path,
                   std::vector<TemplateLabel>& out) {
    if (!node.is_object()) return;
    if (const auto components = node.find("components"); components != node.end()) {
        TemplateLabel label{path, engine::json::String(node, "name"), "", "", false};
        bool hasLabel = false;
        // The whole component list is read before anything is stored, so it does not matter
        // whether the label or its localisation component comes first.
        for (const auto& c : *components) {
            const std::string type = engine::json::String(c, "type");
            if (type == "Label") {
                hasLabel = true;
                label.text = engine::json::String(c, "text");
            }
            if (type == "MenuLocalization" || type == "MenuLocalizationRichText") {
                label.localised = true;
                label.stringID = engine::json::String(c, "stringID");
            }
        }
        if (hasLabel || label.localised) out.push_back(label);
    }
    // A scene document holds its nodes under "roots" and a node holds its own under "children".
    // Trying both lets one function take a whole scene, a prefab or a single node.
    for (const char* key : {"children", "roots"}) {
        if (const auto children = node.find(key); children != node.end() && children->is_array()) {
            for (const auto& child : *children)
                CollectLabels(child, path, out);
        }
    }
}

std::vector<TemplateLabel> AllLabels() {
    std::vector<TemplateLabel> labels;
    for (const std::string& path : Templates())
        CollectLabels(ReadJson(RESOURCES / (path + ".json")), path, labels);
    return labels;
}

// Each language's whole table, read through the string manager.
class StringFilesTest : public ::testing::Test {
protected:
    // Loads the languages one after another through the same manager and copies each table out
    // before the next load. The checks here are EXPECT because a constructor cannot use the fatal
    // ASSERT forms; a language that fails to load is reported and the others still get their turn.
    StringFilesTest() {
        tessel::RegisterGameComponents();
        m_manager = engine::Node::Create("Strings")->AddComponent<StringManager>();
        m_manager->SetUseProfile(false);
        m_manager->Init();
        for (const std::string& id : m_manager->languageIDs()) {
            EXPECT_TRUE(m_manager->LoadLanguage(id));
            m_tables[id] = Table(m_manager->strings().begin(), m_manager->strings().end());
        }
    }

    // Members are built in the order they are declared, and m_headless takes the path of m_data,
    // so the folder must come first. Both exist before the constructor body creates a node, and
    // the folder outlives the platform on the way out.
    profiletest::TempFolder m_data{"string-files"};
    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, m_data.path().string()}};
    StringManager* m_manager = nullptr;
    std::map<std::string, Table> m_tables;
};

TEST_F(StringFilesTest, SevenLanguagesEachWithItsFilesByArea) {
    const std::vector<std::string> expected = {"en", "de", "fr", "es", "it", "pt", "ru"};
    ASSERT_EQ(m_manager->languageIDs(), expected);
    EXPECT_EQ(m_manager->defaultLanguageID(), "en");
    // The lists are compared in order, here and above, so moving a language or an area file to
    // another position fails as well as removing one.
    for (const std::string& id : expected) {
        const StringManager::Language* language = m_manager->GetLanguage(id);
        ASSERT_NE(language, nullptr);
        EXPECT_FALSE(language->nativeName.empty()) << id;
        std::vector<std::string> files;
        for (const char* area : {"Common", "Menus", "Game", "Workbench", "Worlds"})
            files.push_back("JSON/Strings/" + id + "/" + area + ".json");
        EXPECT_EQ(language->paths, files) << id;
    }
    EXPECT_EQ(m_manager->GetLanguage("pt")->systemName, "Portuguese");
    EXPECT_EQ(m_manager->GetLanguage("de")->systemName, "German");
}

TEST_F(StringFilesTest, EveryLanguageHasExactlyTheIdentifiersOfEnglish) {
    // Indexing a map creates a missing entry, so an absent English table would show up as an empty
    // one. The assertion below stops the test there, before the comparison reports each key of the
    // other languages as unknown.
    const Table& english = m_tables["en"];
    ASSERT_FALSE(english.empty());
    for (const auto& [id, table] : m_tables) {
        // The two loops check opposite directions, missing keys and then extra ones; together they
        // make the key sets equal. The second also goes over English itself, so an empty English
        // text is caught too.
        for (const auto& [key, text] : english)
            EXPECT_TRUE(table.count(key)) << id << " lacks '" << key << "'";
        for (const auto& [key, text] : table) {
            EXPECT_TRUE(english.count(key)) << id << " has '" << key << "' that English lacks";
            EXPECT_FALSE(text.empty()) << id << " '" << key << "' is empty";
        }
    }
}

// Placeholders ({0}, {1:D2}) and rich-text tags, in order of appearance for tags and as a
// sorted list for placeholders (a translation may reorder them).
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> found;
    // Doubled braces stand for literal ones and are removed first. Otherwise "{{0}}" would yield
    // the placeholder {0}; after this step only "0" is left and nothing matches.
    std::string unescaped = std::regex_replace(text, std::regex(R"(\{\{|\}\})"), "");
    // Takes an index, then an optional width and an optional format: {0}, {0,-5}, {1:D2}. A name
    // such as {player} is not matched. The format stays in the result, so {1:D2} and {1} count as
    // different.
    const std::regex placeholder(R"(\{[0-9]+(,-?[0-9]+)?(:[^}]*)?\})");
    for (auto it = std::sregex_iterator(unescaped.begin(), unescaped.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    // Sorting makes "{1} of {0}" equal to "{0}: {1}". Repeats are kept, so a text that uses {0}
    // twice needs a translation that does the same.
    std::sort(found.begin(), found.end());
    return found;
}
std::vector<std::string> Tags(const std::string& text) {
    std::vector<std::string> found;
    // Matches any non-empty run between angle brackets, attributes included, so a translation with
    // another colour value or link name fails. The order of appearance is kept, which also catches
    // tags that are nested differently.
    const std::regex tag(R"(<[^<>]+>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

TEST_F(StringFilesTest, PlaceholdersAndTagsMatchTheEnglishText) {
    for (const auto& [id, table] : m_tables) {
        for (const auto& [key, text] : table) {
            const auto english = m_tables["en"].find(key);
            // Without an English text there is nothing to compare with; the identifier test above
            // reports such keys.
            if (english == m_tables["en"].end()) continue;
            EXPECT_EQ(Placeholders(text), Placeholders(english->second))
                << id << " '" << key << "'";
            EXPECT_EQ(Tags(text), Tags(english->second)) << id << " '" << key << "'";
        }
    }
}

TEST(StringChecks, PlaceholdersAndTagsAreFoundAsTheGameReadsThem) {
    EXPECT_EQ(Placeholders("{1:D2} of {0} {{not}}"), (std::vector<std::string>{"{0}", "{1:D2}"}));
    EXPECT_EQ(
        Tags("a <link=\"x\"><color=#FFFFFFFF>b</color></link>"),
        (std::vector<std::string>{"<link=\"x\">", "<color=#FFFFFFFF>", "</color>", "</link>"}));
}

// Identifiers the game asks for: in templates (localised labels), in the world and tier data,
// and in code (literal arguments of the look-ups and constants named for strings).
std::set<std::string> UsedIdentifiers(std::vector<std::string>& where) {
    std::set<std::string> ids;
    // Only the first sighting of an identifier is noted in where, as "play-button-hint
    // (Some.cpp)". The space before the bracket matters: the caller cuts the entry there to get
    // the identifier back.
    auto add = [&](const std::string& id, const std::string& from) {
        if (id.empty()) return;
        if (ids.insert(id).second) where.push_back(id + " (" + from + ")");
    };
    for (const TemplateLabel& label : AllLabels()) {
        if (label.localised) add(label.stringID.empty() ? label.text : label.stringID, label.path);
    }
    for (const auto& e : fs::recursive_directory_iterator(RESOURCES / "JSON")) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const std::string name = e.path().filename().string();
        // Level files are skipped by name; only these two kinds of file are searched for world and
        // tier texts.
        if (name != "Levels.json" && name != "DailyBonus.json") continue;
        const engine::Json doc = ReadJson(e.path());
        for (const char* list : {"worlds", "tiers"}) {
            if (!doc.contains(list)) continue;
            for (const auto& item : doc[list]) {
                add(engine::json::String(item, "name"), e.path().string());
                add(engine::json::String(item, "description"), e.path().string());
            }
        }
    }
    // The function names have no word boundary in front, so SetText("play") matches through its
    // ending "Text(". The literal must be lower-case letters, digits and hyphens up to its closing
    // quote, which leaves out ordinary wording such as "Level 3".
    const std::regex call(
        R"re((?:GetString|FormatString|Text|text)\(\s*(?:std::string\()?"([a-z0-9][a-z0-9-]*)")re");
    // Captures everything from the equals sign to the next semicolon, across line breaks, so a
    // whole array is taken at once. The literal pattern then picks out the quoted parts that
    // contain a hyphen: from {"play-button-hint", "ok"} it takes just the first.
    const std::regex constant(R"re([A-Z_]*STRING[A-Z_]*[^=;]*=\s*\{?([^;]*);)re");
    const std::regex literal(R"lit("([a-z0-9][a-z0-9-]*-[a-z0-9-]+)")lit");
    for (const auto& e : fs::recursive_directory_iterator(SOURCES)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = Read(e.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
             it != std::sregex_iterator(); ++it)
            add((*it)[1], e.path().filename().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), constant);
             it != std::sregex_iterator(); ++it) {
            // The match is copied into a named string because the iterators below point into it; a
            // temporary would be gone before the loop used them.
            const std::string body = (*it)[1];
            for (auto l = std::sregex_iterator(body.begin(), body.end(), literal);
                 l != std::sregex_iterator(); ++l)
                add((*l)[1], e.path().filename().string());
        }
    }
    return ids;
}

TEST_F(StringFilesTest, EveryIdentifierTheGameAsksForExistsInEveryLanguage) {
    std::vector<std::string> where;
    const std::set<std::string> used = UsedIdentifiers(where);
    // The ones shipped today, so the discovery itself is known to work.
    for (const char* id : {"start-tagline", "play-button-hint", "house-ad-banner",
                           "house-ad-close-countdown", "basic-world-01-name", "daily-tier-01-name"})
        EXPECT_TRUE(used.count(id)) << id << " was not found in use";
    for (const auto& [language, table] : m_tables) {
        for (const std::string& entry : where) {
            // Cuts "play-button-hint (Some.cpp)" at its first space. This relies on identifiers
            // having no spaces, while the full entry still tells the reader where the identifier
            // is used.
            const std::string id = entry.substr(0, entry.find(' '));
            EXPECT_TRUE(table.count(id)) << language << " lacks " << entry;
        }
    }
}

TEST(StringChecks, NoPlayerFacingLiteralInTemplates) {
    for (const TemplateLabel& label : AllLabels()) {
        if (label.localised || DEVELOPER_SCENES.count(label.path)) continue;
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so Cyrillic or accented text
        // counts as words, while "3/10" or an empty label passes. Taking the byte as unsigned
        // keeps isalpha within its valid range.
        const bool words = std::any_of(label.text.begin(), label.text.end(), [](unsigned char c) {
            return std::isalpha(c) || c >= 0x80;
        });
        EXPECT_TRUE(!words || BRAND_NAMES.count(label.text))
            << label.path << ": label '" << label.node << "' shows \"" << label.text
            << "\" without a localisation component";
    }
}

// Labels the game fills from code rather than through a localisation component: the template,
// the labels' node name, and the identifiers it fills them with.
struct CodeFilledLabel {
    // Compared for equality with the paths from Templates(), so it has no extension.
    const char* path;
    const char* node;
    // Must match the whole identifier: the world-name pattern accepts basic-world-01-name but not
    // basic-world-01-description.
    std::regex ids;
};
const std::vector<CodeFilledLabel>& CodeFilledLabels() {
    const std::regex worldNames("[a-z]+-world-[0-9]+-name");
    const std::regex praise("level-complete-popup-feedback-[0-9]+");
    static const std::vector<CodeFilledLabel> labels = {
        {"Prefabs/UI/Elements/WorldSelectionScreenElement", "Name", worldNames},
        {"Prefabs/UI/Elements/WorldSelectionScreenElement", "Description",
         std::regex("[a-z]+-world-[0-9]+-description(-mouse)?")},
        {"Prefabs/Screens/WorldSelectionScreen", "ModeText", std::regex("mode-name-[a-z]+")},
        {"Prefabs/Screens/LevelSelectionScreen", "NameText", worldNames},
        // A daily-bonus level shows its world's name, any other "Level N".
        {"Prefabs/Screens/GameScreen", "LevelName",
         std::regex("daily-world-[0-9]+-name|level-name-format")},
        {"Prefabs/Popups/LevelCompletePopup", "FeedbackText", praise},
        {"Prefabs/Popups/DailyBonusLevelCompletePopup", "FeedbackText", praise},
        {"Prefabs/Popups/WorldLockedPopup", "Body", std::regex("world-locked-popup-text")},
        {"Prefabs/Popups/DailyBonusTierLockedPopup", "BodyText",
         std::regex("daily-bonus-tier-locked-popup-text")},
        {"Prefabs/UI/Elements/DailyBonusPopupElement", "Name",
         std::regex("daily-tier-[0-9]+-name")},
    };
    return labels;
}

// Room a one-line text keeps from the left and right edges of its box, so that no word runs
// edge to edge: a share of the box's width, and at least a few units.
constexpr float SIDE_MARGIN_SHARE = 0.04f;
constexpr float MIN_SIDE_MARGIN = 8.0f;
// Room a text keeps from an icon or picture beside it.
constexpr float ICON_GAP = 8.0f;
// The smallest text a player reads: about 12 points on a phone 390 points wide.
constexpr float MIN_FONT_SIZE = 34.0f;
// The designers' workbench, a desktop tool, keeps its compact sizes.
const std::set<std::string> WORKBENCH_TEMPLATES = {
    "Prefabs/Screens/LevelGeneratorScreen", "Prefabs/Popups/LevelGeneratorSettingsPopup",
    "Prefabs/Popups/LevelGenerationFailed", "Prefabs/Popups/LevelGenerationOverwritePopup"};

float SideMargin(float width) {
    return std::max(MIN_SIDE_MARGIN, width * SIDE_MARGIN_SHARE);
}

bool Shown(const engine::Node* node, const engine::Node* top) {
    for (const engine::Node* n = node; n && n != top; n = n->GetParent()) {
        if (!n->IsActiveSelf()) return false;
    }
    return true;
}

// The laid-out text's box in canvas space.
engine::Rect InkBounds(const engine::Label& label) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& run : label.GetLayout().Runs()) {
        for (const engine::Vector2 corner : {engine::Vector2{run.box.x, run.box.y},
                                             engine::Vector2{run.box.XMax(), run.box.YMax()}}) {
            const engine::Vector2 p = label.GetNode()->TransformPoint(corner);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    return right < left ? engine::Rect{} : engine::Rect{left, bottom, right - left, top - bottom};
}

// Pictures drawn beside the label's text, level with it and to its left or right (in its
// siblings' trees), stay ICON_GAP away from it. A picture under the whole label (a button's
// face, a panel) is its background, not a neighbour.
void ExpectClearOfIcons(const engine::Label& label, const std::string& what) {
    const engine::Node* node = label.GetNode();
    const engine::Node* parent = node->GetParent();
    const engine::Rect ink = InkBounds(label);
    if (!parent || ink.width <= 0.0f) return;
    const engine::Rect around{ink.x - ICON_GAP, ink.y - ICON_GAP, ink.width + 2 * ICON_GAP,
                              ink.height + 2 * ICON_GAP};
    const engine::Rect own = node->GetWorldBounds();
    for (const auto& sibling : parent->Children()) {
        if (sibling.get() == node || !sibling->IsActiveSelf()) continue;
        for (auto* image : sibling->GetComponentsInChildren<engine::Image>(true)) {
            const engine::Node* picture = image->GetNode();
            if (!Shown(picture, parent) || image->GetColor().a <= 0.0f) continue;
            const engine::Rect box = picture->GetWorldBounds();
            if (box.width <= 0.0f || box.height <= 0.0f) continue;
            const engine::Rect both = engine::Rect::Intersect(box, own);
            if (both.width >= own.width - 0.5f && both.height >= own.height - 0.5f) continue;
            // Beside the text: level with it, and to its left or right (a bar or a glow behind
            // it, a mark above or below it, are drawn that way on purpose).
            const engine::Vector2 centre = box.Center();
            const float shared = std::min(box.YMax(), ink.YMax()) - std::max(box.y, ink.y);
            const bool level = shared > 0.25f * std::min(box.height, ink.height);
            const bool aside = centre.x < ink.x || centre.x > ink.XMax();
            if (!level || !aside) continue;
            const engine::Rect touch = engine::Rect::Intersect(box, around);
            EXPECT_TRUE(touch.width <= 0.0f || touch.height <= 0.0f)
                << what << " comes within " << ICON_GAP << " units of the picture '"
                << picture->GetName() << "'";
        }
    }
}

// The text set in the label stays inside its rectangle with a margin at both sides: laid out
// in the rectangle less the margins, it is no taller than the rectangle and no line or word is
// wider; and it keeps clear of the pictures beside it.
void ExpectFits(engine::Label& label, engine::Vector2 size, const std::string& text,
                const std::string& what, bool workbench = false) {
    engine::Node* node = label.GetNode();
    // The workbench, a designers' tool, only keeps its texts inside their boxes.
    const float room = workbench ? size.x : size.x - 2 * SideMargin(size.x);
    const engine::Vector2 delta = node->GetSizeDelta();
    node->SetSize({room, size.y});
    label.SetText(text);
    EXPECT_LE(label.GetPreferredHeight(), size.y + 0.5f) << what << " is too tall";
    float left = 1e9f, right = -1e9f;
    for (const auto& run : label.GetLayout().Runs()) {
        left = std::min(left, run.box.x);
        right = std::max(right, run.box.x + run.box.width);
    }
    const float widest = label.GetWrap() ? std::max(0.0f, right - left) : label.GetPreferredWidth();
    EXPECT_LE(widest, room + 0.5f)
        << what << " is too wide (" << widest << " of " << room << " units)";
    // A word wider than the rectangle would be broken in the middle to fit.
    // Tags are not words: their blanks do not break lines.
    std::istringstream words(std::regex_replace(text, std::regex("<[^<>]*>"), ""));
    for (std::string word; words >> word;) {
        EXPECT_LE(label.MeasureWidth(word), room + 0.5f)
            << what << ": \"" << word << "\" is wider than the label and breaks";
    }
    node->SetSizeDelta(delta);
    if (!workbench) ExpectClearOfIcons(label, what);
}

// Numbers the game writes into labels, at the largest a player reaches (stars up to 9,999,
// hints up to 999, thirty levels a world), in the formats the game writes them.
struct NumberLabel {
    const char* path;
    const char* node;
    std::vector<std::string> texts;
};
const std::vector<NumberLabel>& NumberLabels() {
    static const std::vector<NumberLabel> labels = {
        {"Prefabs/Screens/WorldSelectionScreen", "StarCounter", {"9,999", "1,089", "0"}},
        {"Prefabs/Screens/GameScreen", "HintCounterText", {"999", "121", "5"}},
        {"Prefabs/UI/Elements/WorldSelectionScreenElement", "ActiveButton/StarCounter", {"29/30"}},
        // A locked world shows the stars it needs.
        {"Prefabs/UI/Elements/WorldSelectionScreenElement",
         "LockedButton/StarCounter",
         {"<sprite name=\"StarSmall\">9999", "<sprite name=\"StarSmall\">612"}},
        {"Prefabs/UI/Elements/LevelSelectionScreenElement", "LockedText", {"30", "88"}},
        {"Prefabs/UI/Elements/LevelSelectionScreenElement", "UnlockedText", {"30", "88"}},
        {"Prefabs/UI/Elements/LevelSelectionScreenElement", "CompletedText", {"30", "88"}},
        {"Prefabs/Popups/LevelCompletePopup", "NextHintProgressText", {"10/10", "4/5"}},
        {"Prefabs/Gacha/GiftBox", "CounterText", {"99", "10"}},
        {"Prefabs/Gacha/GiftBoxDaily", "CounterText", {"99", "10"}},
    };
    return labels;
}

// Builds every template asleep under a canvas-sized node, with the real fonts, and sets each
// localised label, and each label the code fills, to each language's texts: no text may leave
// its rectangle.
TEST_F(StringFilesTest, NoLocalisedLabelOverflowsItsRectangleInAnyLanguage) {
    ASSERT_EQ(TTF_Init(), 0);
    auto fonts = std::make_unique<platform::SdlFonts>();
    if (fonts->PathOf("Text").empty()) {
        TTF_Quit();
        GTEST_SKIP() << "no text font installed";
    }
    platform::SdlTextMetrics metrics(*fonts);
    engine::TextMetrics::Install(&metrics);

    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->Stretch();
    canvas->SetActive(false);  // nothing of the templates runs
    int checked = 0;
    int codeFilled = 0;
    // Per entry of CodeFilledLabels, so a renamed node or template shows instead of passing.
    std::vector<int> filledChecks(CodeFilledLabels().size(), 0);
    std::vector<int> numberChecks(NumberLabels().size(), 0);
    int sized = 0;
    int lockedChecks = 0;
    for (const std::string& path : Templates()) {
        const auto document = engine::Templates::LoadDocument(path);
        if (!document) continue;
        std::vector<std::unique_ptr<engine::Node>> roots;
        if (document->contains("roots")) {
            for (const auto& root : (*document)["roots"])
                roots.push_back(engine::Templates::BuildFromJson(root, path));
        } else {
            roots.push_back(engine::Templates::Build(path));
        }
        for (auto& root : roots) {
            if (!root) continue;
            engine::Node* tree = engine::Node::Attach(std::move(root), canvas);
            engine::LayoutRebuilder::ForceRebuild(tree);
            for (auto* localisation :
                 tree->GetComponentsInChildren<tessel::MenuLocalization>(true)) {
                auto* label = localisation->GetNode()->GetComponent<engine::Label>();
                if (!label) continue;
                const std::string id =
                    localisation->stringID().empty() ? label->GetText() : localisation->stringID();
                const engine::Vector2 size = localisation->GetNode()->GetSize();
                for (const auto& [language, table] : m_tables) {
                    // Each language is measured in the title face it is shown in.
                    engine::TextMetrics::SetFaceFor(StringManager::TITLE_FACE,
                                                    m_manager->GetLanguage(language)->titleFace);
                    // The text's touch form and, where it has one, its mouse form.
                    for (const std::string& form : {id, id + StringManager::MOUSE_SUFFIX}) {
                        const auto text = table.find(form);
                        if (text == table.end()) continue;
                        ++checked;
                        ExpectFits(*label, size, text->second,
                                   path + " " + localisation->GetNode()->GetName() + " in " +
                                       language + ": \"" + text->second + "\"",
                                   WORKBENCH_TEMPLATES.count(path) > 0);
                    }
                }
            }
            for (size_t entry = 0; entry < NumberLabels().size(); ++entry) {
                const NumberLabel& number = NumberLabels()[entry];
                if (path != number.path) continue;
                for (auto* label : tree->GetComponentsInChildren<engine::Label>(true)) {
                    const engine::Node* node = label->GetNode();
                    const std::string name = node->GetName();
                    const std::string named =
                        node->GetParent() ? node->GetParent()->GetName() + "/" + name : name;
                    if (name != number.node && named != number.node) continue;
                    const engine::Vector2 size = label->GetNode()->GetSize();
                    // The game writes numbers the same way in every language.
                    for (const std::string& text : number.texts) {
                        ++numberChecks[entry];
                        ExpectFits(*label, size, text, path + " " + named + ": \"" + text + "\"");
                    }
                }
            }
            // The stars a locked world still needs, set into its sentence in each language.
            if (path == "Prefabs/Popups/WorldLockedPopup") {
                for (auto* label : tree->GetComponentsInChildren<engine::Label>(true)) {
                    if (label->GetNode()->GetName() != "Body") continue;
                    for (const auto& [language, table] : m_tables) {
                        const auto sentence = table.find("world-locked-popup-text");
                        if (sentence == table.end()) continue;
                        const std::string text = tessel::Format(
                            sentence->second, tessel::WorldLockedPopup::StarsValueText(9999));
                        ++lockedChecks;
                        ExpectFits(*label, label->GetNode()->GetSize(), text,
                                   path + " Body in " + language + ": \"" + text + "\"");
                    }
                }
            }
            if (!DEVELOPER_SCENES.count(path) && !WORKBENCH_TEMPLATES.count(path)) {
                for (auto* label : tree->GetComponentsInChildren<engine::Label>(true)) {
                    ++sized;
                    EXPECT_GE(label->GetFontSize(), MIN_FONT_SIZE)
                        << path << " " << label->GetNode()->GetName() << " is drawn at "
                        << label->GetFontSize() << " units, too small to read on a phone";
                }
            }
            for (size_t entry = 0; entry < CodeFilledLabels().size(); ++entry) {
                const CodeFilledLabel& filled = CodeFilledLabels()[entry];
                if (path != filled.path) continue;
                for (auto* label : tree->GetComponentsInChildren<engine::Label>(true)) {
                    if (label->GetNode()->GetName() != filled.node) continue;
                    const engine::Vector2 size = label->GetNode()->GetSize();
                    for (const auto& [language, table] : m_tables) {
                        // Each language is measured in the title face it is shown in.
                        engine::TextMetrics::SetFaceFor(
                            StringManager::TITLE_FACE, m_manager->GetLanguage(language)->titleFace);
                        for (const auto& [id, text] : table) {
                            if (!std::regex_match(id, filled.ids)) continue;
                            ++codeFilled;
                            ++filledChecks[entry];
                            ExpectFits(*label, size, text,
                                       path + " " + label->GetNode()->GetParent()->GetName() + "/" +
                                           filled.node + " in " + language + ": \"" + text + "\"");
                        }
                    }
                }
            }
            engine::Node::Destroy(tree);
        }
    }
    // Every world's name and description, in three looks and seven languages.
    EXPECT_GE(codeFilled, 2 * 3 * 7 * 17);
    for (size_t entry = 0; entry < CodeFilledLabels().size(); ++entry) {
        EXPECT_GT(filledChecks[entry], 0) << CodeFilledLabels()[entry].path << " "
                                          << CodeFilledLabels()[entry].node << " was not checked";
    }
    for (size_t entry = 0; entry < NumberLabels().size(); ++entry) {
        EXPECT_GT(numberChecks[entry], 0) << NumberLabels()[entry].path << " "
                                          << NumberLabels()[entry].node << " was not checked";
    }
    EXPECT_GT(sized, 100);
    EXPECT_EQ(lockedChecks, 7);
    EXPECT_GT(checked, 0);
    engine::TextMetrics::Install(nullptr);
    fonts.reset();
    TTF_Quit();
}

// The consent panel's one button is the first thing a new player presses: its caption stays on
// one line in every language (German once broke onto a second line, filling the button).
TEST_F(StringFilesTest, TheConsentButtonCaptionStaysOnOneLineInEveryLanguage) {
    ASSERT_EQ(TTF_Init(), 0);
    auto fonts = std::make_unique<platform::SdlFonts>();
    if (fonts->PathOf("Text").empty()) {
        TTF_Quit();
        GTEST_SKIP() << "no text font installed";
    }
    platform::SdlTextMetrics metrics(*fonts);
    engine::TextMetrics::Install(&metrics);
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->Stretch();
    canvas->SetActive(false);
    engine::Node* tree =
        engine::Node::Attach(engine::Templates::Build("Prefabs/Screens/SplashScreen"), canvas);
    ASSERT_NE(tree, nullptr);
    engine::LayoutRebuilder::ForceRebuild(tree);
    engine::Node* button = tessel::Utils::FindNode(tree, "ButtonAccept");
    ASSERT_NE(button, nullptr);
    auto* label = tessel::Utils::FindNode(button, "Label")->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    const engine::Vector2 size = label->GetNode()->GetSize();
    int checked = 0;
    for (const auto& [language, table] : m_tables) {
        engine::TextMetrics::SetFaceFor(StringManager::TITLE_FACE,
                                        m_manager->GetLanguage(language)->titleFace);
        const auto text = table.find("splash-consent-accept");
        if (text == table.end()) continue;
        ++checked;
        label->GetNode()->SetSize({size.x - 2 * SideMargin(size.x), size.y});
        label->SetText(text->second);
        EXPECT_LE(label->GetPreferredWidth(), size.x - 2 * SideMargin(size.x) + 0.5f)
            << language << ": \"" << text->second << "\" wraps in the consent button";
    }
    EXPECT_EQ(checked, 7);
    engine::Node::Destroy(canvas);
    engine::TextMetrics::Install(nullptr);
    fonts.reset();
    TTF_Quit();
}

// With a mouse the texts say click, on a touch screen tap, in every language that has the two
// words; the platform says which pointer the player has.
TEST_F(StringFilesTest, TextsSayClickWithAMouseAndTapOnATouchScreen) {
    struct Words {
        const char* language;
        std::regex touch, mouse;
    };
    const auto icase = std::regex::icase;
    const std::vector<Words> words = {
        {"en", std::regex("\\btap(s|ping)?\\b", icase), std::regex("\\bclick", icase)},
        {"de", std::regex("\\btipp(e|en)\\b", icase), std::regex("klick", icase)},
        {"fr", std::regex("\\btouch(e|ez|ant)\\b", icase), std::regex("\\bcliqu", icase)},
        {"es", std::regex("\\btoca(r)?\\b", icase), std::regex("\\bclic\\b", icase)},
        {"it", std::regex("\\btocca(ndo)?\\b", icase), std::regex("\\bclic\\b", icase)},
        {"pt", std::regex("\\btoque|\\btocar\\b", icase), std::regex("\\bclic", icase)},
    };
    int forms = 0;
    for (const Words& w : words) {
        ASSERT_TRUE(m_manager->LoadLanguage(w.language));
        for (const auto& [id, text] : m_tables[w.language]) {
            if (id.ends_with(StringManager::MOUSE_SUFFIX)) continue;
            m_headless.GetPlatform().SetPointerKind(engine::PointerKind::MOUSE);
            const std::string mouse = m_manager->GetString(id).value_or("");
            m_headless.GetPlatform().SetPointerKind(engine::PointerKind::TOUCH);
            const std::string touch = m_manager->GetString(id).value_or("");
            EXPECT_FALSE(std::regex_search(mouse, w.touch))
                << w.language << " " << id << " says tap to a mouse: " << mouse;
            EXPECT_FALSE(std::regex_search(touch, w.mouse))
                << w.language << " " << id << " says click to a finger: " << touch;
            forms += mouse != touch;
        }
    }
    m_headless.GetPlatform().SetPointerKind(engine::PointerKind::MOUSE);
    EXPECT_GE(forms, 6 * 2) << "the box and the turning texts have both forms";
    ASSERT_TRUE(m_manager->LoadLanguage("en"));
    EXPECT_EQ(m_manager->GetString("gacha-popup-subtitle"), "Click a box to open it");
}

}  // namespace
