/*
 * Checks node lookup and field binding on a small fixed tree, then helpers for colour, text and
 * rounding. SetUp builds two roots with repeated names, so a test can tell which match a search
 * takes: parents before children, siblings in creation order, inactive nodes included. The bind
 * tests reuse one field across calls, so each call starts from what the previous one left there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "util/Utils.h"

using engine::Node;
using tessel::Utils;

namespace {

// Empty components that differ only in type, so a lookup by type has something to find or miss.
struct Marker : engine::Component {};
struct Other : engine::Component {};

struct Swatch : engine::Graphic {
    void Draw(engine::DrawList&, const engine::DrawState&) const override {}
};

// Root
//   A (inactive)
//     X
//       B          <- a B below the first A, but not its direct child
//   A
//     B [Marker]   <- direct child of the second A
//   Panel
//     Title
// Second
//   Title [Marker]
class UtilsScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests rely on this creation order: the inactive A must come before the other A, and
        // Root before Second.
        m_root = Node::Create("Root");
        m_firstA = Node::Create("A", m_root);
        m_deepB = Node::Create("B", Node::Create("X", m_firstA));
        m_secondA = Node::Create("A", m_root);
        m_directB = Node::Create("B", m_secondA);
        m_directB->AddComponent<Marker>();
        m_panel = Node::Create("Panel", m_root);
        m_title = Node::Create("Title", m_panel);
        m_second = Node::Create("Second");
        m_secondTitle = Node::Create("Title", m_second);
        m_secondTitle->AddComponent<Marker>();
        m_firstA->SetActive(false);
    }

    // Built before SetUp runs, so it exists by the first Node::Create. The fixture does not delete
    // the nodes it points to.
    engine::World m_world;
    Node* m_root = nullptr;
    Node* m_firstA = nullptr;
    Node* m_deepB = nullptr;
    Node* m_secondA = nullptr;
    Node* m_directB = nullptr;
    Node* m_panel = nullptr;
    Node* m_title = nullptr;
    Node* m_second = nullptr;
    Node* m_secondTitle = nullptr;
};

TEST_F(UtilsScene, FindsDepthFirstIncludingInactiveNodes) {
    EXPECT_EQ(Utils::FindNode(m_root, "Root"), m_root);
    EXPECT_EQ(Utils::FindNode(m_root, "A"), m_firstA) << "the inactive A comes first";
    // The whole subtree of the first A is searched before the second A, so the deeper B wins over
    // the direct child.
    EXPECT_EQ(Utils::FindNode(m_root, "B"), m_deepB) << "parent before children, children in order";
    EXPECT_EQ(Utils::FindNode(m_panel, "Title"), m_title);
    EXPECT_EQ(Utils::FindNode(m_panel, "B"), nullptr) << "only the subtree of the root";
    EXPECT_EQ(Utils::FindNode(m_root, "Nothing"), nullptr);
    EXPECT_EQ(Utils::FindNode(m_root, ""), nullptr);
    EXPECT_EQ(Utils::FindNode(static_cast<Node*>(nullptr), "A"), nullptr);
}

TEST_F(UtilsScene, PathsStepThroughDirectChildrenOfTheFirstMatch) {
    // The first A has no direct child B; a deeper B and the second A's B do not count.
    EXPECT_EQ(Utils::FindNode(m_root, "A/B"), nullptr);
    // Only the first part is searched for at any depth. Each later part must name a direct child
    // of the node reached so far, and a failure does not go back to try another A.
    EXPECT_EQ(Utils::FindNode(m_root, "A/X/B"), m_deepB);
    EXPECT_EQ(Utils::FindNode(m_root, "Panel/Title"), m_title);
    EXPECT_EQ(Utils::FindNode(m_root, "X/B"), m_deepB)
        << "the first part may be anywhere in the subtree";
    EXPECT_EQ(Utils::FindNode(m_root, "Root/Panel"), m_panel)
        << "the root itself can be the first part";
    EXPECT_EQ(Utils::FindNode(m_root, "Panel/Missing"), nullptr);
    EXPECT_EQ(Utils::FindNode(m_root, "Missing/Title"), nullptr);
}

TEST_F(UtilsScene, IgnoreCaseMatchesLowerCaseEqualNames) {
    EXPECT_EQ(Utils::FindNode(m_root, "panel"), nullptr);
    EXPECT_EQ(Utils::FindNode(m_root, "panel", true), m_panel);
    EXPECT_EQ(Utils::FindNode(m_root, "PANEL/title", true), m_title);
    EXPECT_EQ(Utils::FindNode(m_root, "ROOT", true), m_root);
}

TEST_F(UtilsScene, SceneWideLookupTriesEachRootInOrder) {
    // With no start node the roots are searched in turn, so the Title under Panel is found before
    // the one under Second.
    EXPECT_EQ(Utils::FindNode("Title"), m_title);
    EXPECT_EQ(Utils::FindNode("Second/Title"), m_secondTitle);
    EXPECT_EQ(Utils::FindObject("second", true), m_second);
    EXPECT_EQ(Utils::FindObject(m_second, "Title"), m_secondTitle);
    EXPECT_EQ(Utils::FindNode("Nothing"), nullptr);
}

TEST_F(UtilsScene, BindComponentKeepsTheFieldWhenNothingIsFound) {
    Marker sentinel;
    // Points at a stack object that no node owns, so the field keeping this address proves that
    // nothing was assigned.
    Marker* field = &sentinel;
    Utils::BindComponent(field, "Missing", m_root);
    EXPECT_EQ(field, &sentinel) << "not found: unchanged";
    Utils::BindComponent(field, "Panel", m_root);
    EXPECT_EQ(field, nullptr) << "found without the component: null";
    Utils::BindComponent(field, "A/B", m_root);
    EXPECT_EQ(field, nullptr) << "not found: unchanged";
    Utils::BindComponent(field, "B", m_secondA);
    EXPECT_EQ(field, m_directB->GetComponent<Marker>());
    Utils::BindComponent(field, "Title");  // whole scene: the first Title has no Marker
    EXPECT_EQ(field, nullptr);
    Other* other = nullptr;
    Utils::BindComponent(other, "B", m_secondA);
    EXPECT_EQ(other, nullptr);
}

TEST_F(UtilsScene, BindObjectAndBindNodeAlwaysAssign) {
    // Starts non-null, so the null after a failed lookup shows an assignment, where BindComponent
    // would keep the old value.
    Node* field = m_root;
    Utils::BindObject(field, "Missing", m_root);
    EXPECT_EQ(field, nullptr);
    Utils::BindNode(field, "Panel/Title", m_root);
    EXPECT_EQ(field, m_title);
    Utils::BindNode(field, "Second/Title", nullptr);
    EXPECT_EQ(field, m_secondTitle);
    Utils::BindNode(field, "Second", m_panel);  // the parent limits the search
    EXPECT_EQ(field, nullptr);
}

TEST_F(UtilsScene, SetAlphaKeepsTheColourAndClamps) {
    Swatch* swatch = m_root->AddComponent<Swatch>();
    swatch->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Utils::SetAlpha(swatch, 0.5f);
    EXPECT_EQ(swatch->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    Utils::SetAlpha(swatch, 1.5);
    EXPECT_EQ(swatch->GetAlpha(), 1.0f);
    Utils::SetAlpha(swatch, -3);
    EXPECT_EQ(swatch->GetAlpha(), 0.0f);
    // Whole numbers use a scale of 0 to 255 and floating-point ones 0 to 1: 51 / 255 = 0.2, while
    // 300 is past the end and gives 1.
    Utils::SetAlpha(swatch, 51);
    EXPECT_FLOAT_EQ(swatch->GetAlpha(), 0.2f);
    Utils::SetAlpha(swatch, 300);
    EXPECT_EQ(swatch->GetAlpha(), 1.0f);
    EXPECT_EQ(swatch->GetColor().r, 0.2f);
    Utils::SetAlpha(static_cast<engine::Graphic*>(nullptr), 0.5f);  // nothing happens
}

TEST(Utils, NormalizedStringDropsSeparatorsAndCase) {
    EXPECT_EQ(Utils::NormalizedString("Fade_In - Out"), "fadeinout");
    EXPECT_EQ(Utils::NormalizedString("  Daily-Bonus\t\n"), "dailybonus");
    // The apostrophe goes as well as the underscore, so both spellings of such a name compare
    // equal.
    EXPECT_EQ(Utils::NormalizedString("Player's_Choice"), "playerschoice");
    EXPECT_EQ(Utils::NormalizedString(""), "");
    EXPECT_EQ(Utils::NormalizedString(static_cast<const char*>(nullptr)), "");
}

TEST(Utils, RoundToNearestSendsHalvesToEven) {
    // These values are exact in binary, so the ties are real: 0.125 / 0.25 = 0.5 goes to 0 steps,
    // and 0.375 / 0.25 = 1.5 goes to 2 steps, which is 0.5.
    EXPECT_EQ(Utils::RoundToNearest(0.125f, 0.25f), 0.0f);
    EXPECT_EQ(Utils::RoundToNearest(0.375f, 0.25f), 0.5f);
    EXPECT_EQ(Utils::RoundToNearest(0.125, 0.25), 0.0);
    EXPECT_EQ(Utils::RoundToNearest(0.375, 0.25), 0.5);
    EXPECT_EQ(Utils::RoundToNearest(-0.375, 0.25), -0.5);
    EXPECT_EQ(Utils::RoundToNearest(7.4f, 1.0f), 7.0f);
    EXPECT_EQ(Utils::RoundToNearest(7.6, 2.0), 8.0);
    const struct {
        double q, expected;
    } halves[] = {{2.5, 2},  {3.5, 4}, {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                  {-0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}};
    // 2.4999 and 2.5001 lie beside a half, not on it, so they go to the nearest whole number. The
    // exact halves survive the cast to float unchanged, so both overloads must agree.
    for (const auto& h : halves) {
        EXPECT_EQ(Utils::RoundHalfToEven(h.q), h.expected) << h.q;
        EXPECT_EQ(Utils::RoundHalfToEven(static_cast<float>(h.q)), static_cast<float>(h.expected))
            << h.q;
    }
}

TEST(Utils, ColorToHexWritesRedGreenBlueOnly) {
    // Alpha is dropped, and each channel takes two lower-case digits, so 1 becomes 01 and the text
    // is six characters long.
    EXPECT_EQ(Utils::ColorToHex({255, 128, 0, 17}), "ff8000");
    EXPECT_EQ(Utils::ColorToHex({1, 2, 3, 255}), "010203");
}

}  // namespace
