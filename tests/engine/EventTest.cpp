/*
 * Tests the order, removal and lifetime rules of engine events. A subscription ends by its token,
 * by the expiry of the owner it is tied to, or by clearing the event. A raise works from the list
 * as it stood at the start, so changes made by handlers count from the next raise. The last test
 * applies the owner rule to real components, whose subscriptions must end with their nodes and
 * with the engine itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Event.h"

namespace {

using Strings = std::vector<std::string>;

TEST(EventTest, SubscribersRunInSubscriptionOrderWithTheArguments) {
    engine::Event<int, const std::string&> event;
    Strings calls;
    event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe(
        [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Raise(7, "x");
    EXPECT_EQ(calls, (Strings{"a7x", "b7x"}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    engine::Event<> event;
    Strings calls;
    // Declared before the first handler because that handler captures it by reference; it gets its
    // value below, before the raise.
    engine::Event<>::Token second = 0;
    engine::Event<>::Token first = event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(&first);  // a one-shot handler
        event.Unsubscribe(second);  // already in this raise's list: still runs this time
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (Strings{"first", "second"}));
    // Unsubscribing through a pointer also sets the token to 0, so the holder can tell that it no
    // longer has a subscription.
    EXPECT_EQ(first, 0u);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (Strings{"late"}));
}

// Token 0 stands for no subscription, and a token may be given back twice, so cleanup code does
// not need to track whether it has already run.
TEST(EventTest, UnsubscribingUnknownTokensIsHarmless) {
    engine::Event<> event;
    int n = 0;
    const auto token = event.Subscribe([&] { ++n; });
    event.Unsubscribe(token + 100);
    event.Unsubscribe(engine::Event<>::Token{0});
    EXPECT_TRUE(event.HasSubscribers());
    event.Unsubscribe(token);
    event.Unsubscribe(token);
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise();
    EXPECT_EQ(n, 0);
}

// Four threads subscribe 200 times each and take back every even turn. That leaves 100 per thread,
// 400 in all; a lost update on either side would change the count.
TEST(EventTest, ConcurrentSubscriptionsAreNeverLost) {
    engine::Event<> event;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const auto token = event.Subscribe([] {});
                if (i % 2 == 0) event.Unsubscribe(token);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(event.SubscriberCount(), 400u);
}

}  // namespace

// The event holds only a weak reference to the owner. In the first raise, first is called before
// second drops it, so all three run; the next raise skips it. Once second is gone too, only the
// plain handler, which has no owner, hears 3.
TEST(EventTest, ASubscriptionTiedToASubscriberEndsWithIt) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    event.Subscribe(std::weak_ptr<const void>(first),
                    [&](int v) { calls.push_back("first " + std::to_string(v)); });
    event.Subscribe(std::weak_ptr<const void>(second), [&](int v) {
        calls.push_back("second " + std::to_string(v));
        first.reset();  // the first subscriber goes during a raise: it is not called again
    });
    event.Subscribe([&](int v) { calls.push_back("plain " + std::to_string(v)); });
    EXPECT_EQ(event.SubscriberCount(), 3u);

    event.Raise(1);
    event.Raise(2);
    second.reset();
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "plain 1", "second 2",
                                               "plain 2", "plain 3"}));
    // The count covers live subscribers only: two spent entries are still in the list here and are
    // not counted.
    EXPECT_EQ(event.SubscriberCount(), 1u);
    // The spent entries go at the next change of the list.
    event.Subscribe([](int) {});
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

namespace {

// A listener that subscribes once, when it wakes, and never takes its subscription back.
class Listener : public engine::Component {
public:
    // Static, so the event and the list survive the nodes and the engine. That lets the test raise
    // the signal after both are gone.
    static inline engine::Event<int> OnSignal;
    static inline std::vector<int> heard;

protected:
    void Awake() override {
        // Passing the component itself ties the subscription to its life, which is why the handler
        // may capture this without any unsubscribing in OnDestroy.
        OnSignal.Subscribe(*this, [this](int value) { heard.push_back(value + m_offset); });
    }

private:
    int m_offset = 100;  // read through `this`, so a call after the free would show under ASan
};

}  // namespace

// Values 1 and 2 reach both listeners, giving 101 and 102 twice; after the step only the kept one
// hears 3, giving a single 103.
TEST(EventTest, ADestroyedComponentIsNeverCalledAgain) {
    // Held by pointer so that the engine can be destroyed in the middle of the test.
    auto engine = std::make_unique<enginetest::EngineFixture>();
    Listener::OnSignal.Clear();
    Listener::heard.clear();
    engine::Node* kept = engine::Node::Create("Kept");
    kept->AddComponent<Listener>();
    engine::Node* gone = engine::Node::Create("Gone");
    gone->AddComponent<Listener>();
    Listener::OnSignal.Raise(1);

    engine::Node::Destroy(gone);
    Listener::OnSignal.Raise(2);  // destruction waits for the end of the frame: still called
    engine->headless.Step();
    Listener::OnSignal.Raise(3);
    EXPECT_EQ(Listener::heard, (std::vector<int>{101, 101, 102, 102, 103}));
    EXPECT_EQ(Listener::OnSignal.SubscriberCount(), 1u);

    // The same when the whole world goes with the engine.
    engine.reset();
    Listener::OnSignal.Raise(4);
    // A call after the engine's end would have appended 104.
    EXPECT_EQ(Listener::heard.back(), 103);
    EXPECT_FALSE(Listener::OnSignal.HasSubscribers());
}
