#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/ui/Image.h"

namespace {

using engine::PointerSample;
using engine::Vector2;

std::vector<std::string> g_seen;

class Catcher : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerClickHandler,
                public engine::IDragHandler {
public:
    void OnPointerDown(engine::PointerEventData&) override { g_seen.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { g_seen.push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { g_seen.push_back("click"); }
    void OnDrag(engine::PointerEventData&) override { g_seen.push_back("drag"); }
};

// Pointer input the game itself queues goes the same way as the front end's: it is read in
// the next frame, after what the front end collected, and routed like a real finger.
TEST(InjectedInput, JoinsTheNextFrameAfterTheFrontEndsOwnInput) {
    g_seen.clear();
    enginetest::EngineFixture f;
    engine::Node* box = engine::Node::Create("Box");
    box->SetAnchoredPosition({0, 0});
    box->SetSizeDelta({200, 200});
    box->AddComponent<engine::Image>();
    box->AddComponent<Catcher>();
    f.headless.Step();
    const Vector2 centre{540, 960};

    engine::Input::Inject({PointerSample::Type::DOWN, centre, 0});
    EXPECT_TRUE(g_seen.empty());  // nothing happens before the next frame
    f.headless.Step();
    EXPECT_EQ(g_seen, std::vector<std::string>{"down"});
    EXPECT_TRUE(engine::Input::GetPointerButton(0));
    engine::Input::Inject({PointerSample::Type::UP, centre, 0});
    f.headless.Step();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"down", "up", "click"}));

    // A drag: the front end's move comes first, the injected ones after it, in order.
    g_seen.clear();
    engine::Input::Inject({PointerSample::Type::DOWN, centre, 0});
    f.headless.Step();
    f.headless.PointerMove(centre + Vector2{5, 0});
    engine::Input::Inject({PointerSample::Type::MOVE, centre + Vector2{40, 0}, 0});
    engine::Input::Inject({PointerSample::Type::MOVE, centre + Vector2{60, 0}, 0});
    f.headless.Step();
    EXPECT_EQ(engine::Input::PointerPosition().x, centre.x + 60);
    engine::Input::Inject({PointerSample::Type::UP, centre + Vector2{60, 0}, 0});
    f.headless.Step();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"down", "drag", "drag", "up"}));

    // A queued touch count stands for one frame only.
    engine::Input::InjectTouchCount(2);
    f.headless.Step();
    EXPECT_EQ(engine::Input::TouchCount(), 2);
    f.headless.Step();
    EXPECT_EQ(engine::Input::TouchCount(), 0);

    // Queued wheel steps add up into the next frame only.
    engine::Input::InjectScroll(1.0f);
    engine::Input::InjectScroll(2.0f);
    f.headless.Step();
    EXPECT_EQ(engine::Input::ScrollDelta(), 3.0f);
    f.headless.Step();
    EXPECT_EQ(engine::Input::ScrollDelta(), 0.0f);
}

}  // namespace
