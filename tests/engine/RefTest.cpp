#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/Ref.h"

namespace {

using enginetest::Recorder;

class RefTest : public ::testing::Test, public enginetest::EngineFixture {};

// A Ref reads null from the moment its object is destroyed, though the freeing waits for the end
// of the frame, and stays null once the memory is gone.
TEST_F(RefTest, ReadsNullFromTheDestroyOnAndAfterTheFreeing) {
    struct Case {
        const char* name;
        bool destroyNode;  // the component's node, or the component alone
    };
    for (const Case c : {Case{"the node", true}, Case{"the component", false}}) {
        SCOPED_TRACE(c.name);
        engine::Node* node = engine::Node::Create("Holder");
        Recorder* component = node->AddComponent<Recorder>("r");
        const engine::Ref<engine::Node> nodeRef(node);
        const engine::Ref<Recorder> componentRef = component;
        EXPECT_EQ(nodeRef.Get(), node);
        EXPECT_EQ(componentRef.Get(), component);
        EXPECT_TRUE(componentRef);

        if (c.destroyNode) {
            engine::Node::Destroy(node);
        } else {
            engine::Node::Destroy(component);
        }
        EXPECT_EQ(componentRef.Get(), nullptr) << "still in memory, but destroyed";
        EXPECT_FALSE(componentRef);
        EXPECT_EQ(nodeRef.Get(), c.destroyNode ? nullptr : node);
        headless.Step();
        EXPECT_EQ(componentRef.Get(), nullptr) << "freed";
        EXPECT_EQ(componentRef.operator->(), nullptr);
        EXPECT_EQ(nodeRef.Get(), c.destroyNode ? nullptr : node);
        if (!c.destroyNode) engine::Node::Destroy(node);
    }
}

// A component whose parent node goes is gone with it; a Ref set again follows the new object,
// and an empty Ref is null.
TEST_F(RefTest, FollowsItsParentsAndItsLatestObject) {
    engine::Node* parent = engine::Node::Create("Parent");
    engine::Node* child = engine::Node::Create("Child", parent);
    engine::Ref<Recorder> ref = child->AddComponent<Recorder>("c");
    engine::Node::Destroy(parent);
    EXPECT_EQ(ref.Get(), nullptr);
    headless.Step();
    EXPECT_EQ(ref.Get(), nullptr);

    engine::Node* other = engine::Node::Create("Other");
    Recorder* next = other->AddComponent<Recorder>("n");
    ref = next;
    EXPECT_EQ(ref.Get(), next);
    ref = nullptr;
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine::Ref<engine::Node>().Get(), nullptr);
}

}  // namespace
