/*
 * Runs nodes and components through headless frames and checks which lifecycle calls they get and
 * in what order. Recorders write their tag and the call into one shared journal, and Take empties
 * it, so a check sees only what happened since the last one. Awake, OnEnable and OnDisable follow
 * directly from the call that changes the active state, while Start and Update need a Step.
 * Changes in the middle of a frame are made from an Actor's onUpdate; an Actor writes nothing to
 * the journal and so is absent from the expected lists.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/World.h"

using enginetest::Journal;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// With the engine fixture as a base class, the engine set-up is made and torn down anew for each
// test.
class Lifecycle : public ::testing::Test, public enginetest::EngineFixture {
protected:
    Recorder* Add(engine::Node* node, const std::string& tag) {
        return node->AddComponent<Recorder>(tag);
    }
    // The journal since the last call.
    Strings Take() {
        Strings taken = Journal();
        Journal().clear();
        return taken;
    }
};

// A component that acts on others in the middle of a frame.
class Actor : public engine::Component {
public:
    // May be empty, and Update tests for that because calling an empty std::function throws. Tests
    // that want a single run set it back to null from inside.
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

TEST_F(Lifecycle, CreatedActiveComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    engine::Node* node = engine::Node::Create("A");
    Add(node, "a");
    EXPECT_EQ(Take(), (Strings{"a:Awake", "a:OnEnable"}));
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"a:Start", "a:Update"}));
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"a:Update"}));
}

TEST_F(Lifecycle, InactiveNodeSleepsUntilFirstActivatedThenTogglesEnableAndDisable) {
    engine::Node* parent = engine::Node::Create("Parent");
    parent->SetActive(false);
    engine::Node* child = engine::Node::Create("Child", parent);
    // The child's own flag is on, but its parent is off, so adding the component does not wake it.
    Add(child, "c");
    headless.Step();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"c:Awake", "c:OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // The second activation brings OnEnable without another Awake.
    EXPECT_EQ(Take(), (Strings{"c:OnDisable", "c:OnEnable"}));
    // Child inactive itself: the parent's flips no longer reach it.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"c:OnDisable"}));
}

TEST_F(Lifecycle, SubtreeWakesEverythingBeforeEnablingAnything) {
    auto root = engine::Node::CreateDetached("Root");
    // Attach takes over the owning pointer, so a plain one is kept for adding components and for
    // naming the parent.
    engine::Node* rawRoot = root.get();
    Add(rawRoot, "root");
    auto child = engine::Node::CreateDetached("Child");
    Add(child.get(), "child");
    engine::Node::Attach(std::move(child), rawRoot);
    EXPECT_TRUE(Take().empty()) << "detached trees stay asleep";

    engine::Node::Attach(std::move(root), nullptr);
    // Awake runs through the whole tree, parent first, before the first OnEnable. A component's
    // OnEnable can thus count on the others in its subtree having had their Awake.
    EXPECT_EQ(Take(), (Strings{"root:Awake", "child:Awake", "root:OnEnable", "child:OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentWakesButDoesNotEnableOrUpdate) {
    engine::Node* node = engine::Node::Create("A");
    // Built and switched off before it joins the node; adding it the short way would have enabled
    // it at once.
    auto owned = std::make_unique<Recorder>("a");
    owned->SetEnabled(false);
    node->AddComponent(std::move(owned));
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"a:Awake"}));
}

// It is drawn posed by its own Start in the frame that made it, and updates from the next.
TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsBeforeTheFrameIsDrawnAndUpdatesNextFrame) {
    engine::Node* node = engine::Node::Create("A");
    auto* actor = node->AddComponent<Actor>();
    actor->onUpdate = [&] {
        Add(engine::Node::Create("B"), "b");
        // This has to stay the last statement: it destroys the lambda that is running, and its
        // captures with it.
        actor->onUpdate = nullptr;
    };
    headless.Step();
    // B gets its Start within the same Step, but no Update until the next one.
    EXPECT_EQ(Take(), (Strings{"b:Awake", "b:OnEnable", "b:Start"}));
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"b:Update"}));
}

// Activated again later, a started component does not start twice; one activated for the
// first time mid-frame starts before the draw.
TEST_F(Lifecycle, ComponentActivatedDuringUpdateStartsOnceBeforeTheDraw) {
    engine::Node* b = engine::Node::Create("B");
    Add(b, "b");
    // Switched off before any frame ran, so b has had its Awake but not its Start.
    b->SetActive(false);
    headless.Step();
    Take();
    engine::Node* node = engine::Node::Create("A");
    auto* actor = node->AddComponent<Actor>();
    actor->onUpdate = [&] {
        b->SetActive(true);
        actor->onUpdate = nullptr;
    };
    headless.Step();
    // Awake is missing here because it already came when the component was added.
    EXPECT_EQ(Take(), (Strings{"b:OnEnable", "b:Start"}));
    b->SetActive(false);
    b->SetActive(true);
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"b:OnDisable", "b:OnEnable", "b:Update"}));
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndSkipsLaterUpdates) {
    // A is made before B and updates first. That order lets its Destroy call keep b and bc from
    // updating in the same frame.
    engine::Node* a = engine::Node::Create("A");
    auto* actor = a->AddComponent<Actor>();
    engine::Node* b = engine::Node::Create("B");
    engine::Node* bChild = engine::Node::Create("BChild", b);
    Add(b, "b");
    Add(bChild, "bc");
    headless.Step();
    Take();

    actor->onUpdate = [&] {
        engine::Node::Destroy(b);
        EXPECT_NE(engine::World::Current()->GetActiveScene()->FindRoot("B"), nullptr)
            << "still there until the frame ends";
        actor->onUpdate = nullptr;
    };
    headless.Step();
    // No Update for the doomed subtree; disable then destroy, parent first.
    EXPECT_EQ(Take(), (Strings{"b:OnDisable", "bc:OnDisable", "b:OnDestroy", "bc:OnDestroy"}));
    EXPECT_EQ(engine::World::Current()->GetActiveScene()->FindRoot("B"), nullptr);
}

TEST_F(Lifecycle, DestroyingAComponentAloneKeepsItsNode) {
    engine::Node* a = engine::Node::Create("A");
    Recorder* r = Add(a, "a");
    headless.Step();
    Take();
    // The lookup stops finding the component right after this call, but the node's component list
    // is checked only after the Step.
    engine::Node::Destroy(r);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr) << "a destroyed component is no longer found";
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(a->Components().empty());
    EXPECT_FALSE(a->IsDestroyed());
}

TEST_F(Lifecycle, DeactivationDuringAFrameStopsUpdatesAtOnce) {
    engine::Node* a = engine::Node::Create("A");
    auto* actor = a->AddComponent<Actor>();
    engine::Node* b = engine::Node::Create("B");
    Add(b, "b");
    headless.Step();
    Take();
    actor->onUpdate = [&] { b->SetActive(false); };
    headless.Step();
    // b was active when the frame began, yet the OnDisable from A's update is all it gets.
    EXPECT_EQ(Take(), (Strings{"b:OnDisable"}));
}

TEST_F(Lifecycle, StartWaitsUntilTheComponentIsFirstActive) {
    engine::Node* a = engine::Node::Create("A");
    Add(a, "a");
    a->SetActive(false);
    headless.Step(3);
    // Throws away Awake, OnEnable and OnDisable. Had Start come during the three sleeping frames
    // it would be lost here too, and the last check would fail.
    Take();
    a->SetActive(true);
    headless.Step();
    EXPECT_EQ(Take(), (Strings{"a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(Lifecycle, PauseResumeAndQuitReachLiveComponents) {
    Add(engine::Node::Create("A"), "a");
    engine::Node* sleeping = engine::Node::Create("B");
    sleeping->SetActive(false);
    // Added to an inactive node, b has not woken, so none of Pause, Resume and Quit may show up
    // for it.
    Add(sleeping, "b");
    headless.Step();
    Take();
    headless.SetPaused(true);
    headless.Step();
    // A paused frame still runs Update.
    EXPECT_EQ(Take(), (Strings{"a:Pause", "a:Update"}));
    headless.SetPaused(false);
    headless.RequestQuit();
    // Step returns false once quitting was asked for, but it first completes the frame: Resume and
    // Update come before Quit.
    EXPECT_FALSE(headless.Step());
    EXPECT_EQ(Take(), (Strings{"a:Resume", "a:Update", "a:Quit"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    engine::Node* a = engine::Node::Create("A");
    Add(a, "a");
    engine::Node* hidden = engine::Node::Create("Hidden");
    hidden->SetActive(false);
    Take();
    a->SetParent(hidden);
    EXPECT_EQ(Take(), (Strings{"a:OnDisable"}));
    EXPECT_FALSE(a->IsActiveInHierarchy());
    // Moving under an inactive parent leaves the node's own flag on; only its state in the
    // hierarchy changes.
    EXPECT_TRUE(a->IsActiveSelf());
}

TEST_F(Lifecycle, ComponentLookupsReachInactiveNodesOnlyWhenAsked) {
    engine::Node* root = engine::Node::Create("Root");
    engine::Node* off = engine::Node::Create("Off", root);
    off->SetActive(false);
    Recorder* hidden = Add(engine::Node::Create("Deep", off), "deep");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // The argument true includes inactive nodes. Deep's own flag is on, but it counts as inactive
    // because Off above it is off.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(root->Find("Off/Deep"), hidden->GetNode());
    EXPECT_EQ(root->Find("Deep"), nullptr) << "Find follows direct children only";
}

}  // namespace
