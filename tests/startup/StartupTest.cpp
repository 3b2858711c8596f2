/*
 * Runs the game's start-up in a headless front end and follows the loader through its states, the
 * progress bar and the managers it has initialised one per frame. Tests boot the start scene, step
 * frames to a chosen state and compare what the loader, the world and the draw list show. A second
 * fixture drives the initialisation manager without a loader. The loader destroys itself at the
 * end, so tests look it up again before they use their pointer to it. Managers that write their
 * priority into a journal make the order of initialisation visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../progress/ProfileTestSupport.h"
#include "../ui/framework/ViewTestSupport.h"
#include "data/Config.h"
#include "data/JSONNode.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/Game.h"
#include "game/Loader.h"
#include "platform/headless/Headless.h"
#include "progress/LevelManager.h"
#include "progress/Profile.h"
#include "startup/InitializationManager.h"
#include "startup/ManagerBase.h"

using LoaderState = tessel::Loader::State;
using tessel::InitializationManager;
using tessel::Loader;

namespace {

// A manager that notes the frame of its Init.
class NotingManager : public tessel::ManagerBase {
public:
    // The priority is set in the constructor, so it is known before an initialisation manager
    // collects and sorts the managers.
    NotingManager(int priority, std::vector<int>* journal) : m_journal(journal) {
        m_initializationPriority = priority;
    }
    void Init() override {
        m_journal->push_back(m_initializationPriority);
        frame = engine::Time::FrameCount();
        // Init sets the base class's flag itself; CountManagers relies on it to tell which
        // managers have had their turn.
        m_initialized = true;
    }
    // Stays at -1 until Init has run.
    int64_t frame = -1;

private:
    // Not owned: the journal belongs to the test and must still exist when Init runs.
    std::vector<int>* m_journal;
};

template <class T>
T* FindInWorld() {
    T* found = nullptr;
    // Returning false ends the walk, so the first match is kept and not overwritten by the next
    // node. A walk that reaches the end leaves null.
    engine::World::Current()->WalkAll(true, [&](const engine::Node& node) {
        found = node.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { tessel::Profile::SetPlainOnly(false); }
    // The configuration is a shared instance that would carry over into the next test. TearDown
    // runs before the fixture's members are destroyed, so the front end is still up at this point.
    void TearDown() override { tessel::Config::instance->Reset(); }

    // ASSERT_NE needs a function that returns void, so the loader is handed over through the
    // member.
    void Boot() {
        tessel::Boot("Start");
        loader = FindInWorld<Loader>();
        ASSERT_NE(loader, nullptr);
    }
    // Steps until the loader reaches the state; false if it never does.
    bool StepTo(LoaderState state) {
        // The world is searched first because the loader destroys itself when done, and the member
        // pointer must not be read after that.
        return headless.StepUntil([&] { return LiveLoader() && loader->GetState() == state; });
    }
    Loader* LiveLoader() { return FindInWorld<Loader>(); }
    // Managers in the world; with `initializedOnly`, those whose Init has run.
    static size_t CountManagers(bool initializedOnly) {
        size_t count = 0;
        engine::World::Current()->WalkAll(true, [&](const engine::Node& node) {
            for (const auto* m : node.GetComponents<tessel::ManagerBase>())
                count += !initializedOnly || m->initialized();
            return true;
        });
        return count;
    }

    // Declared before the front end, which is given its path, and therefore destroyed after it.
    profiletest::TempFolder folder{"startup"};
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    Loader* loader = nullptr;
};

TEST_F(StartupTest, EachStateHasItsShareOfTheBarInFiftyNinths) {
    Boot();
    // {state, share, start} in 59ths.
    const struct {
        LoaderState state;
        int share;
        int start;
    } rows[] = {
        {LoaderState::INITIAL, 0, 0},
        {LoaderState::LOADING_CONFIG, 1, 0},
        {LoaderState::LOADING_CONFIG_DELAY, 2, 1},
        {LoaderState::LOADING_PROFILE, 1, 3},
        {LoaderState::LOADING_PROFILE_DELAY, 2, 4},
        {LoaderState::INITIALIZING_PLUGINS, 1, 6},
        {LoaderState::LOADING_MAIN, 10, 7},
        {LoaderState::LOADING_MAIN_DELAY, 1, 17},
        {LoaderState::INITIALIZING_MANAGERS, 40, 18},
        {LoaderState::INITIALIZING_MANAGERS_DELAY, 1, 58},
        {LoaderState::DONE, 0, 59},
        {LoaderState::ERROR, 0, 59},
    };
    // Each start is the sum of the shares above it: INITIALIZING_MANAGERS begins at 1+2+1+2+1+10+1
    // = 18 and ends at 18+40 = 58. All shares add up to 59, so changing one moves every later
    // start and the divisor too.
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.state));
        EXPECT_NEAR(loader->ProgressTotal(row.state), row.share / 59.0f, 1e-6f);
        EXPECT_NEAR(loader->ProgressStart(row.state), row.start / 59.0f, 1e-6f);
    }
}

// The whole start-up as the player sees it: every state in order, the pauses kept, the bar
// never going back, the session counted, the managers initialised and the loader gone.
TEST_F(StartupTest, ALaunchRunsEveryStateInOrderAndLeavesTheManagersReady) {
    // Capturing begins before the boot, so the counts of warnings and errors at the end cover the
    // whole launch.
    engine::LogCapture log;
    int raised = 0;
    // The event is static and outlives this test, while the handler writes to a local variable, so
    // the token is needed to unsubscribe below.
    const auto token = InitializationManager::OnManagersInitialized.Subscribe([&] { ++raised; });
    Boot();
    engine::Image* fill = nullptr;
    engine::World::Current()->WalkAll(true, [&](const engine::Node& node) {
        if (node.GetName() == "ProgressFill") fill = node.GetComponent<engine::Image>();
        return fill == nullptr;
    });
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    // Booting alone does not advance the loader. The first step already leaves INITIAL, which is
    // why that state is missing from the expected list.
    EXPECT_EQ(loader->GetState(), LoaderState::INITIAL);
    EXPECT_EQ(loader->progress(), 0.0f);

    std::vector<LoaderState> visited;
    std::vector<double> secondsIn(Loader::STATE_COUNT, 0.0);
    float lastProgress = 0.0f;
    LoaderState previous = LoaderState::INITIAL;
    // The limit of 400 frames, about 13 seconds at 30 a second, turns a loader that hangs into a
    // failure instead of an endless loop.
    for (int frame = 0; frame < 400 && LiveLoader(); ++frame) {
        headless.Step();
        // The step may have removed the loader, so it is looked up again before the pointer is
        // used.
        if (!LiveLoader()) break;
        const LoaderState state = loader->GetState();
        // Notes changes of state only, so a state entered twice would appear twice and fail the
        // comparison with the expected list.
        if (visited.empty() || visited.back() != state) visited.push_back(state);
        secondsIn[static_cast<size_t>(state)] += headless.FrameTime();
        const float progress = loader->progress();
        EXPECT_GE(progress, lastProgress) << "frame " << frame;
        // Relies on the order of the enumeration. The last pause starts at 58/59 in the table, yet
        // the bar is already full while it runs.
        if (state >= LoaderState::INITIALIZING_MANAGERS_DELAY) {
            EXPECT_EQ(progress, 1.0f);
        }
        EXPECT_FLOAT_EQ(fill->GetFillAmount(), progress) << "frame " << frame;
        lastProgress = progress;
        previous = state;
    }
    InitializationManager::OnManagersInitialized.Unsubscribe(token);

    EXPECT_EQ(LiveLoader(), nullptr) << "the loader removes itself when done";
    // DONE is never seen here: the loader is gone by the end of the step that would show it.
    EXPECT_EQ(previous, LoaderState::INITIALIZING_MANAGERS_DELAY);
    const std::vector<LoaderState> expected = {LoaderState::LOADING_CONFIG,
                                               LoaderState::LOADING_CONFIG_DELAY,
                                               LoaderState::LOADING_PROFILE,
                                               LoaderState::LOADING_PROFILE_DELAY,
                                               LoaderState::INITIALIZING_PLUGINS,
                                               LoaderState::LOADING_MAIN,
                                               LoaderState::LOADING_MAIN_DELAY,
                                               LoaderState::INITIALIZING_MANAGERS,
                                               LoaderState::INITIALIZING_MANAGERS_DELAY};
    EXPECT_EQ(visited, expected);
    // The small tolerance allows for rounding in the summed frame times: three frames of 1/30 s
    // should make 0.1 s but may land a hair below.
    EXPECT_GE(secondsIn[static_cast<size_t>(LoaderState::LOADING_CONFIG_DELAY)], 0.1 - 1e-6);
    EXPECT_GE(secondsIn[static_cast<size_t>(LoaderState::LOADING_PROFILE_DELAY)], 0.1 - 1e-6);
    EXPECT_GE(secondsIn[static_cast<size_t>(LoaderState::LOADING_MAIN_DELAY)], 0.05 - 1e-6);
    EXPECT_GE(secondsIn[static_cast<size_t>(LoaderState::INITIALIZING_MANAGERS_DELAY)],
              0.05 - 1e-6);

    EXPECT_EQ(raised, 1);
    ASSERT_NE(InitializationManager::instance, nullptr);
    EXPECT_TRUE(InitializationManager::instance->done());
    ASSERT_NE(tessel::LevelManager::instance, nullptr);
    EXPECT_TRUE(tessel::LevelManager::instance->initialized());
    EXPECT_NE(engine::World::Current()->GetScene("Main"), nullptr);
    EXPECT_NE(engine::World::Current()->GetScene("Start"), nullptr) << "the start scene stays";
    EXPECT_EQ(tessel::Profile::instance->meta().sessions(), 1) << "a fresh install's first start";
    EXPECT_EQ(log.Count(engine::LogLevel::WARNING), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::ERROR), 0u);
}

TEST_F(StartupTest, EscapeQuitsAtOnceInAnyStateBeforeDone) {
    // Quitting ends a launch, so each state gets a front end and a data folder of its own.
    for (const LoaderState state :
         {LoaderState::LOADING_CONFIG_DELAY, LoaderState::LOADING_PROFILE_DELAY,
          LoaderState::LOADING_MAIN, LoaderState::INITIALIZING_MANAGERS}) {
        SCOPED_TRACE(static_cast<int>(state));
        profiletest::TempFolder data("startup-escape");
        platform::Headless h({TESSEL_RESOURCES_DIR, data.str()});
        tessel::Boot("Start");
        ASSERT_TRUE(h.StepUntil([&] {
            Loader* l = FindInWorld<Loader>();
            return l && l->GetState() == state;
        }));
        h.KeyDown(engine::Key::ESCAPE);
        // Step returns false once the game has quit. The state is compared afterwards to show that
        // the loader did not move on in that frame.
        EXPECT_FALSE(h.Step()) << "the game quits in the frame of the key";
        EXPECT_EQ(FindInWorld<Loader>()->GetState(), state);
    }
}

TEST_F(StartupTest, TwelveManagersTakeTwelveFramesAndTheBarMovesInTwelfths) {
    Boot();
    // At this point the main scene's managers are in the world but have not been collected, so
    // more can still be added.
    ASSERT_TRUE(StepTo(LoaderState::LOADING_MAIN_DELAY));
    // The shipped main scene's managers, topped up to twelve with managers in scrambled
    // priorities.
    const size_t shipped = CountManagers(false);
    // Keeps the subtraction below from wrapping around, as the sizes are unsigned.
    ASSERT_LE(shipped, 12u);
    std::vector<int> priorities = {95, 5, 305, 25, 255, 45, 155, 65, 75, 85, 35, 1005};
    // Keeps the front of the list: with 2 shipped managers the first ten priorities stay, while 35
    // and 1005 are dropped.
    priorities.resize(12 - shipped);
    std::vector<int> journal;
    std::vector<NotingManager*> managers;
    for (int priority : priorities) {
        engine::Node* node = engine::Node::Create("Manager" + std::to_string(priority));
        managers.push_back(node->AddComponent<NotingManager>(priority, &journal));
    }
    ASSERT_TRUE(StepTo(LoaderState::INITIALIZING_MANAGERS));
    ASSERT_EQ(InitializationManager::instance->ManagerCount(), 12u);
    // The manager takes its first one in the frame the loader asks it to start.
    const float start = 18.0f / 59.0f, step = (40.0f / 59.0f) / 12.0f;
    // Starts at 1 because one manager is already initialised. The bar moves by a twelfth of 40/59
    // per manager, so at k = 3 it stands at 18/59 + 10/59 = 28/59. The eleventh step initialises
    // the twelfth manager.
    for (int k = 1; k < 12; ++k) {
        EXPECT_NEAR(loader->progress(), start + step * static_cast<float>(k), 1e-5f) << k;
        EXPECT_EQ(CountManagers(true), static_cast<size_t>(k)) << "one Init per frame";
        headless.Step();
    }
    EXPECT_NEAR(loader->progress(), 58.0f / 59.0f, 1e-5f);
    EXPECT_FALSE(InitializationManager::instance->done()) << "done comes a frame later";
    // Two more frames follow the last Init: in the first the manager reports done, in the second
    // the loader notices and changes state.
    headless.Step();
    EXPECT_TRUE(InitializationManager::instance->done());
    headless.Step();
    EXPECT_EQ(loader->GetState(), LoaderState::INITIALIZING_MANAGERS_DELAY);
    EXPECT_EQ(loader->progress(), 1.0f);

    std::vector<int> ascending = priorities;
    std::sort(ascending.begin(), ascending.end());
    // The shipped managers do not write to the journal, so it holds the added priorities alone.
    EXPECT_EQ(journal, ascending) << "ascending priority";
    std::vector<int64_t> frames;
    for (auto* m : managers)
        frames.push_back(m->frame);
    // Gaps larger than 1 are allowed, since a shipped manager may take its turn between two added
    // ones.
    std::sort(frames.begin(), frames.end());
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i] - frames[i - 1], 1) << "one manager per frame";
}

// Starts no scene, so the managers the initialisation manager meets are those the test adds.
class InitializationManagerTest : public ::testing::Test {
protected:
    NotingManager* AddManager(int priority) {
        engine::Node* node = engine::Node::Create("M" + std::to_string(priority));
        return node->AddComponent<NotingManager>(priority, &journal);
    }
    profiletest::TempFolder folder{"init"};
    platform::Headless headless{{TESSEL_RESOURCES_DIR, folder.str()}};
    std::vector<int> journal;
};

TEST_F(InitializationManagerTest, ASecondManagerDestroysItselfAndTheFirstStaysInCharge) {
    auto* first = engine::Node::Create("First")->AddComponent<InitializationManager>();
    engine::Node* secondNode = engine::Node::Create("Second");
    secondNode->AddComponent<InitializationManager>();
    // The second component is given a frame to remove itself before the world is searched.
    headless.Step();
    EXPECT_EQ(InitializationManager::instance, first);
    int count = 0;
    engine::World::Current()->WalkAll(true, [&](const engine::Node& node) {
        count += node.GetComponent<InitializationManager>() ? 1 : 0;
        return true;
    });
    EXPECT_EQ(count, 1);
}

TEST_F(InitializationManagerTest, AManagerDestroyedBeforeItsTurnIsSkippedButCounted) {
    auto* im = engine::Node::Create("Init")->AddComponent<InitializationManager>();
    AddManager(1);
    NotingManager* doomed = AddManager(2);
    AddManager(3);
    // Init collects the managers but initialises none yet, hence the progress of 0.
    im->Init();
    EXPECT_TRUE(im->initializing());
    EXPECT_EQ(im->progress(), 0.0f);
    // Destroyed after collection, so the manager still holds one of the three turns. Three steps
    // bring the progress to 3/3 although the journal lists two entries, and done follows in the
    // fourth.
    engine::Node::Destroy(doomed->GetNode());
    headless.Step(3);
    EXPECT_EQ(journal, (std::vector<int>{1, 3}));
    EXPECT_NEAR(im->progress(), 1.0f, 1e-6f);
    EXPECT_FALSE(im->done());
    headless.Step();
    EXPECT_TRUE(im->done());
    EXPECT_EQ(im->progress(), 1.0f);
    im->Init();  // a second call changes nothing
    EXPECT_TRUE(im->done());
}

TEST_F(InitializationManagerTest, InitAllInitialisesEveryManagerAtOnceInOrder) {
    auto* im = engine::Node::Create("Init")->AddComponent<InitializationManager>();
    AddManager(5);
    AddManager(-3);
    engine::Node* inactive = engine::Node::Create("Inactive");
    // Priority 0 would fall between -3 and 5, so if this manager were collected it would show up
    // in the middle of the journal.
    inactive->AddComponent<NotingManager>(0, &journal);
    inactive->SetActive(false);
    int raised = 0;
    const auto token = InitializationManager::OnManagersInitialized.Subscribe([&] { ++raised; });
    // Does all the work within the call: no frame is stepped, yet the manager is done and the
    // event has been raised once.
    im->InitAll();
    InitializationManager::OnManagersInitialized.Unsubscribe(token);
    EXPECT_TRUE(im->done());
    EXPECT_EQ(journal, (std::vector<int>{-3, 5})) << "inactive managers are not collected";
    EXPECT_EQ(raised, 1);
}

// Every frame of the start-up, from the first to the loader's last, shows the loading screen:
// its bar is drawn and nothing opaque covers it, so the window never goes black half-way and
// the bar never jumps past what the player saw. The main scene's layers arrive long before
// their managers are initialised, so they must arrive clear.
TEST_F(StartupTest, EveryFrameWhileLoadingShowsTheLoadingBar) {
    Boot();
    // True for a nearly or fully opaque quad whose rectangle contains the whole bar. Something
    // see-through, or a quad that reaches over just part of the bar, does not count.
    const auto covers = [](const engine::DrawCommand& c, const engine::DrawCommand& bar) {
        if (c.kind != engine::DrawCommand::Kind::QUAD || c.color.a < 0.99f) return false;
        // Corners run from bottom left through top left and top right to bottom right; taking the
        // minimum and maximum also copes with a quad whose sides are not quite straight.
        const float left = std::min(c.corners[0].x, c.corners[1].x);
        const float right = std::max(c.corners[2].x, c.corners[3].x);
        const float bottom = std::min(c.corners[0].y, c.corners[3].y);
        const float top = std::max(c.corners[1].y, c.corners[2].y);
        return left <= bar.corners[0].x && right >= bar.corners[2].x &&
               bottom <= bar.corners[0].y && top >= bar.corners[2].y;
    };
    int frames = 0;
    for (int frame = 0; frame < 400 && LiveLoader(); ++frame) {
        headless.Step();
        if (!LiveLoader()) break;
        ++frames;
        const auto& commands = headless.DrawList().Commands();
        // Finds the first command drawn by a node of that name. A command may have no node, so
        // that is tested before the name is read.
        const auto named = [&](const std::string& name) {
            return std::ranges::find_if(commands, [&](const engine::DrawCommand& c) {
                return c.node && c.node->GetName() == name;
            });
        };
        const auto bar = named("ProgressTrack");
        ASSERT_NE(bar, commands.end()) << "frame " << frame << " has no loading bar";
        // The fill is not drawn while it is empty.
        const auto fill = named("ProgressFill");
        // Later commands are painted on top, so the search starts behind the bar. It skips the
        // fill when there is one, because a full fill lies over the track and would be taken for a
        // cover.
        for (auto later = (fill != commands.end() ? fill : bar) + 1; later != commands.end();
             ++later) {
            EXPECT_FALSE(covers(*later, *bar))
                << "frame " << frame << " (state " << static_cast<int>(loader->GetState()) << "): '"
                << (later->node ? later->node->GetName() : "") << "' hides the bar";
        }
    }
    EXPECT_GT(frames, 12) << "one frame per manager at least";
    // Shows that the loop ended because the loader finished, not because the frame limit was
    // reached.
    EXPECT_EQ(LiveLoader(), nullptr);
}

}  // namespace

// A game whose screen list has the first screen opens it when the start-up is done; one without
// it stays on the start scene.
TEST(StartupFirstScreen, TheFinishedStartUpOpensTheFirstScreenWhenTheListHasIt) {
    namespace fs = std::filesystem;
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "not listed");
        profiletest::TempFolder folder{"first-screen"};
        const fs::path resources = folder.path() / "resources";
        // Works on a copy, so that rewriting the screen list leaves the shared resources
        // untouched.
        fs::copy(TESSEL_RESOURCES_DIR, resources, fs::copy_options::recursive);
        if (listed) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the game boots and reads it.
            std::ofstream(resources / "JSON/UI/Screens.json")
                << R"({"screens": {"splash": {"prefab": "Prefabs/FirstScreen"}}})";
            std::ofstream(resources / "Prefabs/FirstScreen.json")
                << R"({"name": "FirstScreen", "components": [{"type": "JournalScreen"}]})";
        } else {
            std::ofstream(resources / "JSON/UI/Screens.json") << R"({"screens": {}})";
        }
        platform::Headless headless{{resources.string(), (folder.path() / "data").string()}};
        // Comes before the boot because the prefab written above names a component type that must
        // be known when the screen is opened.
        uitest::RegisterTestViews();
        tessel::Boot("Start");
        // Waits for the loader to be gone as well, since the managers are done before the loader
        // has finished its last pause.
        ASSERT_TRUE(headless.StepUntil([] {
            return InitializationManager::instance && InitializationManager::instance->done() &&
                   !FindInWorld<Loader>();
        }));
        ASSERT_NE(tessel::ScreenManager::instance, nullptr);
        EXPECT_EQ(tessel::ScreenManager::instance->currentScreenName(), listed ? "splash" : "");
        // This test has no fixture to tidy up after it, and the next round starts with a different
        // resource folder.
        tessel::Config::instance->Reset();
    }
}
