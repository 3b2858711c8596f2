// Every text of every template is read against what is drawn behind it: the ratio of the text's
// colour to the pictures under it, from the colours the template draws them with, meets the
// web's AA level (4.5 : 1, 3 : 1 for large text).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"
#include "ContrastSupport.h"
#include "engine/Atlas.h"
#include "engine/CanvasGroup.h"
#include "engine/Json.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "screens/RewardPopups.h"
#include "screens/WorldLockedPopup.h"
#include "ui/widgets/TextHighlight.h"

namespace fs = std::filesystem;

namespace {

const fs::path RESOURCES(TESSEL_RESOURCES_DIR);
// Designers' pages, never shown to players.
const std::set<std::string> DEVELOPER_SCENES = {"Scenes/Gallery", "Scenes/PictureSheet",
                                                "Scenes/Widgets", "Prefabs/UI/WidgetBoard"};
// What every screen stands on: the window's own backdrop, the colour of the menus.
constexpr engine::Color BACKDROP{0x1b / 255.0f, 0x23 / 255.0f, 0x33 / 255.0f, 1.0f};
// Large text, in canvas units: 18 points, or 14 points bold, on a phone that shows the
// 1080-unit canvas 390 points wide.
constexpr float LARGE = 24.0f * 1080.0f / 390.0f;
constexpr float LARGE_BOLD = 18.67f * 1080.0f / 390.0f;

std::vector<std::string> Templates() {
    std::vector<std::string> paths;
    for (const char* folder : {"Prefabs", "Scenes"}) {
        for (const auto& e : fs::recursive_directory_iterator(RESOURCES / folder)) {
            if (e.is_regular_file() && e.path().extension() == ".json")
                paths.push_back(fs::relative(e.path(), RESOURCES).replace_extension().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string Hex(engine::Color c) {
    char text[10];
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

engine::Color Multiply(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The colour a picture is filled with, or nothing for a picture that covers no area behind a
// text (an outline, a glyph, an image file).
std::optional<engine::Color> PictureFill(const std::string& picture) {
    if (picture.empty()) return engine::Color::White();
    const engine::PictureInfo* info = engine::Atlases::Find(picture);
    if (!info || !info->definition) return std::nullopt;
    const engine::Json& def = *info->definition;
    const std::string shape = engine::json::String(def, "shape");
    if (shape == "glyph" || shape == "star" || !def.contains("fill")) return std::nullopt;
    return engine::json::Colour(def, "fill", engine::Color::Clear());
}

struct Paint {
    engine::Rect rect;
    engine::Color color;
    const engine::Node* hiddenGroup;  // a group it starts hidden in, or null
};

// A group that starts fully transparent fades in on its own (the rays after the texts have
// gone, the buttons at the end): what it paints lies only behind the texts that come with it.
const engine::Node* HiddenGroupOf(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->GetParent()) {
        const auto* group = n->GetComponent<engine::CanvasGroup>();
        if (group && group->GetAlpha() <= 0.0f) return n;
    }
    return nullptr;
}

// Texts that are not read on their own: the dark copy under the "+1" that gives it depth.
bool NotRead(const engine::Node& node) {
    return node.GetName() == "Shadow";
}

struct Text {
    std::string where;
    engine::Color color;  // what the text is drawn in (its own colour, or a colour it carries)
    engine::Color behind;
    float size = 0.0f;
    bool bold = false;
};

// The colours a rich text carries in its own tags, beside its label's colour.
std::vector<engine::Color> TagColours(const std::string& text) {
    std::vector<engine::Color> found;
    const std::regex tag("<color=#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const unsigned v = std::stoul((*it)[1], nullptr, 16);
        found.push_back(
            {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f});
    }
    return found;
}

// Colours the code puts into labels of these names.
struct CodeColour {
    const char* path;
    const char* node;
    engine::Color color;
};
std::vector<CodeColour> CodeColours() {
    auto hex = [](const char* rgba) {
        const unsigned long v = std::stoul(rgba, nullptr, 16);
        return engine::Color{((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f,
                             ((v >> 8) & 255) / 255.0f, 1.0f};
    };
    const auto stars = tessel::WorldLockedPopup::STARS_VALUE_COLOR;
    return {
        {"Prefabs/Popups/WorldLockedPopup",
         "Body",
         {stars.r / 255.0f, stars.g / 255.0f, stars.b / 255.0f, 1.0f}},
        {"Prefabs/Popups/DailyBonusTierLockedPopup", "BodyText",
         hex(tessel::DailyBonusTierLockedPopup::WORLD_NAME_COLOR)},
    };
}

// Walks the tree in draw order, keeping the area painted so far, and notes each label with the
// colour under its centre.
void Walk(const engine::Node& node, const std::string& path, std::vector<Paint>& painted,
          std::vector<Text>& texts) {
    for (const auto& c : node.Components()) {
        if (!c->IsEnabled()) continue;
        if (const auto* image = dynamic_cast<const engine::Image*>(c.get())) {
            const auto fill = PictureFill(image->GetPicture());
            if (!fill) continue;
            const engine::Color color = Multiply(image->GetColor(), *fill);
            if (color.a <= 0.01f) continue;
            painted.push_back({node.GetWorldBounds(), color, HiddenGroupOf(node)});
        } else if (const auto* label = dynamic_cast<const engine::Label*>(c.get());
                   label && !NotRead(node)) {
            const engine::Rect box = node.GetWorldBounds();
            const engine::Vector2 centre{box.x + box.width / 2, box.y + box.height / 2};
            engine::Color behind = BACKDROP;
            for (const Paint& p : painted) {
                if (p.hiddenGroup && !node.IsChildOf(p.hiddenGroup) && &node != p.hiddenGroup)
                    continue;
                if (p.rect.Contains(centre)) behind = contrast::Over(p.color, behind);
            }
            const std::string font = label->GetFont();
            const bool bold =
                font == "TextBold" || font == "Title" || font == "TitlePlain" || font == "Brand";
            const std::string where = path + " " + node.GetName();
            std::vector<engine::Color> colors = {label->GetColor()};
            for (engine::Color tagged : TagColours(label->GetText()))
                colors.push_back(tagged);
            if (const auto* highlight = node.GetComponent<tessel::TextHighlight>()) {
                colors.push_back(highlight->m_highlightColor);
            }
            for (const CodeColour& code : CodeColours()) {
                if (path == code.path && node.GetName() == code.node) colors.push_back(code.color);
            }
            for (engine::Color color : colors) {
                if (label->GetColor().a <= 0.01f) continue;
                texts.push_back({where, color, behind, label->GetFontSize(), bold});
            }
        }
    }
    for (const auto& child : node.Children())
        Walk(*child, path, painted, texts);
}

class ContrastTest : public ::testing::Test {
protected:
    ContrastTest() { tessel::RegisterGameComponents(); }
    profiletest::TempFolder m_data{"contrast"};
    platform::Headless m_headless{{TESSEL_RESOURCES_DIR, m_data.path().string()}};
};

TEST(Contrast, RatiosAsTheGuidelinesGiveThem) {
    EXPECT_NEAR(contrast::Ratio(engine::Color::White(), engine::Color::Black()), 21.0f, 0.01f);
    EXPECT_NEAR(contrast::Ratio(engine::Color::White(), engine::Color::White()), 1.0f, 1e-4f);
    // #767676 on white is the well-known lightest grey that passes 4.5 : 1.
    const engine::Color grey{0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1.0f};
    EXPECT_NEAR(contrast::Ratio(grey, engine::Color::White()), 4.54f, 0.02f);
    const engine::Color half = contrast::Over({0, 0, 0, 0.5f}, engine::Color::White());
    EXPECT_NEAR(half.r, 0.5f, 1e-5f);
}

TEST_F(ContrastTest, EveryTextOfEveryTemplateStandsOutFromWhatIsBehindIt) {
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->Stretch();
    canvas->SetActive(false);  // nothing of the templates runs
    int checked = 0;
    std::set<std::string> tagged;
    for (const std::string& path : Templates()) {
        if (DEVELOPER_SCENES.count(path)) continue;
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
            std::vector<Paint> painted;
            std::vector<Text> texts;
            Walk(*tree, path, painted, texts);
            for (const Text& t : texts) {
                ++checked;
                const float ratio = contrast::Ratio(contrast::Over(t.color, t.behind), t.behind);
                const bool large = t.size >= LARGE || (t.bold && t.size >= LARGE_BOLD);
                const float needed = large ? 3.0f : 4.5f;
                EXPECT_GE(ratio, needed)
                    << t.where << " (" << t.size << (t.bold ? " bold" : "") << "): " << ratio
                    << " : 1, " << Hex(t.color) << " on " << Hex(t.behind);
            }
            engine::Node::Destroy(tree);
        }
    }
    EXPECT_GT(checked, 100);
    engine::Node::Destroy(canvas);
}

}  // namespace
