#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Node;
using engine::Vector2;

class LayoutTest : public uitest::UiFixture {};

// Names the nodes E0, E1 and so on, with no comma after the last, as JSON demands. The size is
// pasted in as JSON text, such as [100, 50].
std::string Children(int count, const char* size) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) + R"(", "size": )" +
             size + R"(, "components": [{"type": "Image"}]})";
    }
    return s;
}

// Corner 1 is the top left one. The result is in world space, so callers subtract the parent's
// corner to get an offset.
Vector2 TopLeft(const Node* n) {
    Vector2 c[4];
    n->GetWorldCorners(c);
    return c[1];
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTop) {
    struct Case {
        const char* alignment;
        float x;  // offset of each child's left edge from the group's
    };
    // Padding of 10 leaves 380 of the 400 for a child 100 wide: left gives 10, centre 10 + (380 -
    // 100) / 2 = 150, right 400 - 10 - 100 = 290.
    for (const Case& c :
         {Case{"upperLeft", 10}, Case{"upperCenter", 150}, Case{"upperRight", 290}}) {
        Node* group =
            Build(std::string(R"({"name": "List", "size": [400, 600], "components": [
            {"type": "VerticalLayoutGroup", "padding": 10, "spacing": 5, "childAlignment": ")") +
                  c.alignment + R"("}], "children": [)" + Children(3, "[100, 50]") + "]}");
        const Vector2 origin = TopLeft(group);
        for (int i = 0; i < 3; ++i) {
            const Vector2 tl = TopLeft(group->GetChild(i));
            EXPECT_FLOAT_EQ(tl.x - origin.x, c.x) << c.alignment;
            // A child 50 high plus 5 of spacing makes steps of 55, so the tops lie 10, 65 and 120
            // below the group's.
            EXPECT_FLOAT_EQ(origin.y - tl.y, 10.0f + 55.0f * i) << c.alignment;
            EXPECT_EQ(group->GetChild(i)->GetSize(), (Vector2{100, 50}));
        }
        Node::Destroy(group);
    }
}

TEST_F(LayoutTest, ControlledChildrenTakeWhatTheyAskAndShareTheRest) {
    Node* row = Build(R"({"name": "Row", "size": [500, 100], "components": [
        {"type": "HorizontalLayoutGroup", "spacing": 10, "childControlWidth": true,
         "childControlHeight": true, "childForceExpandHeight": true}],
        "children": [
          {"name": "Text", "components": [{"type": "Label", "fontSize": 20, "text": "abcdef"}]},
          {"name": "Fixed", "components": [{"type": "LayoutElement", "preferredWidth": 120}]},
          {"name": "Grow", "components": [{"type": "LayoutElement", "flexibleWidth": 1}]},
          {"name": "Ignored", "size": [30, 30],
           "components": [{"type": "LayoutElement", "ignoreLayout": true}]}]})");
    EXPECT_FLOAT_EQ(row->Find("Text")->GetSize().x, 60.0f);
    EXPECT_FLOAT_EQ(row->Find("Fixed")->GetSize().x, 120.0f);
    // What is left after the other two widths and two gaps, 300, goes to the one child with
    // flexible width. The ignored child takes neither space nor a gap, or there would be three
    // gaps.
    EXPECT_FLOAT_EQ(row->Find("Grow")->GetSize().x, 500.0f - 60 - 120 - 20);
    EXPECT_FLOAT_EQ(row->Find("Grow")->GetSize().y, 100.0f);
    EXPECT_FLOAT_EQ(TopLeft(row->Find("Grow")).x - TopLeft(row).x, 60.0f + 10 + 120 + 10);
    EXPECT_EQ(row->Find("Ignored")->GetSize(), (Vector2{30, 30}));
}

TEST_F(LayoutTest, GridWithFitterSizesItselfAndReportsItsShape) {
    Node* grid = Build(R"({"name": "ElementContainer", "size": [500, 10], "components": [
        {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [10, 20],
         "constraint": "fixedColumnCount", "constraintCount": 4},
        {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}],
        "children": [)" +
                       Children(10, "[5, 5]") + "]}");
    auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(layout->GetColumnCount(), 4);
    EXPECT_EQ(layout->GetRowCount(), 3);
    // Ten children in four columns need three rows, the last with two. The fitter replaces the
    // built height of 10 with 340; it is not asked to fit the width.
    EXPECT_FLOAT_EQ(grid->GetSize().y, 3 * 100.0f + 2 * 20.0f);
    const Vector2 origin = TopLeft(grid);
    // Children fill row by row, so index 5 is row 5 / 4 = 1 and column 5 % 4 = 1: one cell and gap
    // across, 100 + 10, and one down, 100 + 20.
    const Vector2 fifth = TopLeft(grid->GetChild(5));  // second row, second column
    EXPECT_FLOAT_EQ(fifth.x - origin.x, 110.0f);
    EXPECT_FLOAT_EQ(origin.y - fifth.y, 120.0f);
    EXPECT_EQ(grid->GetChild(9)->GetSize(), (Vector2{100, 100}));
}

TEST_F(LayoutTest, ForcedPassLaysOutAtOnceIncludingNestedGroupsAndWrappedText) {
    Node* list = Build(R"({"name": "Content", "size": [300, 0], "components": [
        {"type": "VerticalLayoutGroup", "spacing": 4, "childControlWidth": true,
         "childControlHeight": true, "childForceExpandWidth": true},
        {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}]})");
    // A wrapped text (two lines at 300 wide) and a nested row.
    Node* text = Node::Create("Body", list);
    auto* label = text->AddComponent<engine::Label>();
    label->SetFontSize(20);
    label->SetText(std::string(40, 'x') + " " + std::string(10, 'y'));
    Node* row = Node::Create("Row", list);
    row->AddComponent<engine::HorizontalLayoutGroup>();  // keeps its cell's own size
    Node::Create("Cell", row)->SetSizeDelta({50, 70});
    // No frame has run since these nodes were added, so this call alone must size them. Heights
    // have to come from the inside out: the row takes 70 from its cell, and only then can the list
    // add up 48 + 4 + 70 = 122.
    engine::LayoutRebuilder::ForceRebuild(list);
    EXPECT_FLOAT_EQ(text->GetSize().x, 300.0f);
    EXPECT_FLOAT_EQ(text->GetSize().y, 48.0f);
    EXPECT_FLOAT_EQ(row->GetSize().y, 70.0f);
    EXPECT_FLOAT_EQ(list->GetSize().y, 48.0f + 4 + 70);
    // Later changes are picked up by the frame's own pass.
    Node::Create("Cell2", list)->SetSizeDelta({10, 30});
    m_headless.Step();
    // The new child has no component that asks for a height, so its own 30 is overruled, yet it
    // still costs a gap: 122 + 4 = 126.
    EXPECT_FLOAT_EQ(list->GetSize().y, 48.0f + 4 + 70 + 4 + 0);  // controlled: asks for 0
}

TEST_F(LayoutTest, GridFillsFromAnyCorner) {
    struct Case {
        const char* corner;
        const char* axis;
        int column, row;  // where the second child goes in a 3 x 2 grid of five
    };
    // The second child shows corner and axis together: lowerRight starts at column 2, row 1, and a
    // vertical axis goes up from there to row 0; upperRight with a horizontal axis goes left from
    // column 2 to 1.
    const Case cases[] = {{"upperLeft", "horizontal", 1, 0},
                          {"upperRight", "horizontal", 1, 0},
                          {"lowerLeft", "horizontal", 1, 1},
                          {"lowerRight", "vertical", 2, 0},
                          {"upperRight", "vertical", 2, 1}};
    for (const Case& c : cases) {
        Node* grid = Build(std::string(R"({"name": "Grid", "size": [300, 200], "components": [
            {"type": "GridLayoutGroup", "cellSize": [100, 100], "startCorner": ")") +
                           c.corner + R"(", "startAxis": ")" + c.axis + R"("}], "children": [)" +
                           Children(5, "[10, 10]") + "]}");
        const Vector2 origin = TopLeft(grid);
        const auto cell = [&](int i) {
            const Vector2 tl = TopLeft(grid->GetChild(i));
            return std::make_pair(static_cast<int>(std::lround((tl.x - origin.x) / 100.0f)),
                                  static_cast<int>(std::lround((origin.y - tl.y) / 100.0f)));
        };
        // The first child sits in the start corner.
        const bool right = std::string(c.corner).find("Right") != std::string::npos;
        const bool lower = std::string(c.corner).find("lower") == 0;
        EXPECT_EQ(cell(0), std::make_pair(right ? 2 : 0, lower ? 1 : 0)) << c.corner << c.axis;
        EXPECT_EQ(cell(1), std::make_pair(c.column, c.row)) << c.corner << c.axis;
        Node::Destroy(grid);
    }
}

TEST_F(LayoutTest, GridOfCellsWithNoSizeDoesNotDivideByZero) {
    // A flexible grid gets its columns from how many cells fit the width, which for cells of no
    // width and no spacing comes to 300 / 0. The count has to stay between 1 and the 7 children.
    for (const char* constraint : {"flexible", "fixedColumnCount", "fixedRowCount"}) {
        Node* grid = Build(std::string(R"({"name": "Grid", "size": [300, 200], "components": [
            {"type": "GridLayoutGroup", "cellSize": [0, 0], "constraint": ")") +
                           constraint + R"("}, {"type": "ContentSizeFitter",
             "horizontalFit": "preferredSize", "verticalFit": "preferredSize"}],
            "children": [)" +
                           Children(7, "[10, 10]") + "]}");
        auto* layout = grid->GetComponent<engine::GridLayoutGroup>();
        EXPECT_GE(layout->GetColumnCount(), 1) << constraint;
        EXPECT_LE(layout->GetColumnCount(), 7) << constraint;
        EXPECT_GE(layout->GetRowCount(), 1) << constraint;
        EXPECT_TRUE(std::isfinite(grid->GetSize().x) && std::isfinite(grid->GetSize().y));
        EXPECT_EQ(grid->GetChild(6)->GetSize(), (Vector2{0, 0}));
        Node::Destroy(grid);
    }
}

// Groups lay out every frame; once settled, that must not disturb anything (a moved or
// resized node invalidates its whole subtree's placement and the text laid out in it).
TEST_F(LayoutTest, SettledLayoutLeavesEveryNodeAlone) {
    Node* list = Build(R"({"name": "Content", "size": [300, 0], "components": [
        {"type": "VerticalLayoutGroup", "spacing": 4, "childControlWidth": true,
         "childControlHeight": true},
        {"type": "ContentSizeFitter", "verticalFit": "preferredSize"}],
        "children": [
          {"name": "Title", "components": [{"type": "Label", "text": "World 01 - Forest"}]},
          {"name": "Row", "components": [{"type": "HorizontalLayoutGroup", "spacing": 8}],
           "children": [)" +
                       Children(3, "[60, 60]") + R"(]},
          {"name": "Grid", "size": [300, 100], "components": [{"type": "GridLayoutGroup",
           "cellSize": [50, 50]}], "children": [)" +
                       Children(4, "[1, 1]") + "]}]}");
    m_headless.Step();
    // The walk visits a parent before its children, so the order is Content, Title, Row and its
    // three cells, Grid and its four: 11 nodes, with Row at index 2, which the last check relies
    // on.
    std::vector<std::pair<const Node*, uint64_t>> versions;
    list->Walk(false, [&](const Node& n) {
        versions.emplace_back(&n, n.GetTransformVersion());
        return true;
    });
    ASSERT_EQ(versions.size(), 11u);
    m_headless.Step(3);
    for (const auto& [node, version] : versions)
        EXPECT_EQ(node->GetTransformVersion(), version) << node->GetName();
    // A real change still lays out again.
    list->Find("Title")->GetComponent<engine::Label>()->SetText(
        "A title long enough to wrap over three lines");
    m_headless.Step();
    // The taller title pushes the row down, so the row's version has to change though nothing
    // inside the row did.
    EXPECT_NE(list->Find("Row")->GetTransformVersion(), versions[2].second);
}

TEST_F(LayoutTest, FitterUnderAGroupSizesItsNodeBeforeTheGroupPlacesIt) {
    Node* row = Build(R"({"name": "Row", "size": [600, 80], "components": [
        {"type": "HorizontalLayoutGroup", "spacing": 10}],
        "children": [
          {"name": "Tag", "size": [10, 50], "components": [
            {"type": "Label", "fontSize": 20, "text": "Daily"},
            {"type": "ContentSizeFitter", "horizontalFit": "preferredSize"}]},
          {"name": "Next", "size": [40, 40], "components": [{"type": "Image"}]}]})");
    EXPECT_FLOAT_EQ(row->Find("Tag")->GetSize().x, 50.0f);
    EXPECT_FLOAT_EQ(TopLeft(row->Find("Next")).x - TopLeft(row).x, 50.0f + 10.0f);
    row->Find("Tag")->GetComponent<engine::Label>()->SetText("Premium");
    // One frame must do both steps: size Tag to 7 x 10 = 70, then move Next to 80. In the wrong
    // order Next would stay at 60 for a frame.
    m_headless.Step();
    EXPECT_FLOAT_EQ(row->Find("Tag")->GetSize().x, 70.0f);
    EXPECT_FLOAT_EQ(TopLeft(row->Find("Next")).x - TopLeft(row).x, 70.0f + 10.0f);
}

class ScrollTest : public uitest::UiFixture {
protected:
    // Content hangs from the top edge, 1000 high in a view of 400, which leaves 600 to scroll: an
    // anchored y of 0 shows the top and 600 the bottom. Its width follows the viewport through the
    // anchors.
    Node* MakeScroll(const char* movement, bool inertia) {
        return Build(std::string(R"({"name": "ScrollView", "size": [400, 400], "components": [
            {"type": "Image"}, {"type": "ScrollView", "movement": ")") +
                     movement + R"(", "inertia": )" + (inertia ? "true" : "false") + R"(}],
            "children": [{"name": "Viewport", "stretch": true,
              "components": [{"type": "RectMask"}, {"type": "Image", "color": "#ffffff01"}],
              "children": [{"name": "Content", "anchorMin": [0, 1], "anchorMax": [1, 1],
                            "pivot": [0.5, 1], "size": [0, 1000]}]}]})");
    }
    engine::ScrollView* Scroll(Node* n) { return n->GetComponent<engine::ScrollView>(); }
};

TEST_F(ScrollTest, NormalisedPositionsMapToContentPlaces) {
    Node* view = MakeScroll("elastic", true);
    auto* scroll = Scroll(view);
    Node* content = view->Find("Viewport/Content");
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
    // The position counts from the bottom, so the offset is (1 - position) x 600: 0.5 gives 300. A
    // position of -3 is taken as 0, even in elastic mode.
    const std::pair<float, float> cases[] = {
        {0.0f, 600.0f}, {0.5f, 300.0f}, {1.0f, 0.0f}, {-3.0f, 600.0f}};
    for (const auto& [position, offset] : cases) {
        scroll->SetVerticalNormalizedPosition(position);
        EXPECT_NEAR(content->GetAnchoredPosition().y, offset, 1e-3f) << position;
    }
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-5f);
    // A short content rests at the top and reads as the top.
    content->SetSizeDelta({0, 200});
    // With 200 of content in 400 of view there is nothing to scroll, so asking for the bottom
    // changes nothing and the position reads 1.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, WheelAndDragMoveTheContentWithinBounds) {
    Node* view = MakeScroll("clamped", false);
    auto* scroll = Scroll(view);
    Node* content = view->Find("Viewport/Content");
    m_headless.PointerMove(Centre(view));
    m_headless.Scroll(-2);  // towards the user: further down the list
    m_headless.Step();
    // Two notches move 120, so one is 60. The five back would end at 120 - 300 = -180, and are
    // stopped at 0.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 120.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f - 120.0f / 600.0f, 1e-5f);
    m_headless.Scroll(5);  // back past the top: stops there
    m_headless.Step();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);

    m_headless.Drag(Centre(view), Centre(view) + Vector2{30, 250});
    EXPECT_NEAR(content->GetAnchoredPosition().y, 250.0f, 1e-3f);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, 0.0f);  // not horizontal
    m_headless.Drag(Centre(view), Centre(view) + Vector2{0, 900});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, ElasticOverscrollSpringsBackAndInertiaCoasts) {
    Node* view = MakeScroll("elastic", true);
    auto* scroll = Scroll(view);
    Node* content = view->Find("Viewport/Content");
    // Pulling the top down stretches less than the pointer moved, then springs back.
    m_headless.PointerDown(Centre(view));
    m_headless.Step();
    for (int i = 1; i <= 5; ++i) {
        m_headless.PointerMove(Centre(view) - Vector2{0, 40.0f * i});
        m_headless.Step();
    }
    const float stretched = content->GetAnchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -200.0f);
    m_headless.PointerUp(Centre(view) - Vector2{0, 200});
    m_headless.Step();
    EXPECT_TRUE(m_headless.StepUntil(
        [&] { return std::fabs(content->GetAnchoredPosition().y) < 0.5f; }, 60));

    // A quick flick keeps moving after the release, slowing down, and stops.
    m_headless.Drag(Centre(view), Centre(view) + Vector2{0, 150}, 3);
    // Read right after the release, so that any further movement comes from the remaining speed.
    const float released = content->GetAnchoredPosition().y;
    m_headless.Step(5);
    EXPECT_GT(content->GetAnchoredPosition().y, released);
    EXPECT_TRUE(m_headless.StepUntil([&] { return scroll->GetVelocity() == Vector2{}; }, 600));
}

TEST_F(ScrollTest, SpringBackComesToRestExactly) {
    Node* view = MakeScroll("elastic", false);
    auto* scroll = Scroll(view);
    Node* content = view->Find("Viewport/Content");
    m_headless.Drag(Centre(view), Centre(view) - Vector2{0, 300});
    // Subscribed after the drag, so only moves of the spring are counted; with inertia off the
    // release adds no coasting.
    int moves = 0;
    scroll->OnValueChanged.Subscribe([&](Vector2) { ++moves; });
    m_headless.Step(120);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0.0f, 0.01f);
    // At rest: no more moves, no more events.
    const int settled = moves;
    // A spring that only ever gets closer would go on sending tiny moves and fail here. The
    // version also catches a move for which no event was sent.
    const uint64_t version = content->GetTransformVersion();
    m_headless.Step(10);
    EXPECT_EQ(moves, settled);
    EXPECT_EQ(content->GetTransformVersion(), version);
}

}  // namespace
