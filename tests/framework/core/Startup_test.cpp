/*
 * Checks the boot sequence: Startup initializes its listed entries in order while it wakes, waits
 * over the following frames until they are complete, then marks the game as loaded, raises
 * onLoaded and loads the game scene. Small steps that finish at once, on demand or after a delay
 * stand in for services. StartBoot fills the list inside a build scope, so waking sees it
 * complete; the tests then step frames to pin down when each stage happens. The last test boots
 * real services together.
 */
#include "framework/core/Startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/core/Environment.h"
#include "framework/core/Key_Repeat.h"
#include "framework/core/Manager.h"
#include "framework/core/RealTime.h"
#include "framework/core/Repeater.h"
#include "framework/persistence/Autosave.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Prefs_SaveService.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

// Shared by all steps and kept between tests, so SetUp clears it.
std::vector<std::string> initializeOrder;

// Completes inside Initialize, or when the test says so.
class BootStep : public Initializable {
public:
    bool completeAtOnce = true;
    void Initialize() override {
        // Recorded before completion, so the list shows the order of the calls whether or not a
        // step has finished.
        initializeOrder.push_back(gameObject()->name);
        if (completeAtOnce) InitCompleted();
    }
    void Complete() { InitCompleted(); }
};

// Completes half a second of real time after Initialize, from a timed routine of its own.
class SlowStep : public Initializable {
public:
    void Initialize() override { StartCoroutine(CompleteLater()); }

private:
    engine::Routine CompleteLater() {
        // Waits in real time and needs frames to advance, so the boot cannot finish in the frame
        // where it began.
        co_await engine::Wait::SecondsRealtime(0.5f);
        InitCompleted();
    }
};

// Has no candidate services, so its Initialize throws. The name supplies the prefix of the
// expected message.
class NoBackendManager : public Internal::Manager {
protected:
    std::string managerName() const override { return "Fenn Test"; }
};

class StartupTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        initializeOrder.clear();
        onLoadedId = Startup::onLoaded->Add([this] {
            ++loadedRaised;
            // Captures the flag at the moment of the event; reading it afterwards could not show
            // which came first.
            loadedWhenRaised = Startup::loaded();
        });
    }
    static BootStep* MakeStep(const std::string& name, bool completeAtOnce = true) {
        auto* step = GlobalObjectNamed(name)->AddComponent<BootStep>();
        step->completeAtOnce = completeAtOnce;
        return step;
    }
    // Builds Startup without running frames.
    static void StartBoot(const std::vector<engine::Ref<Initializable>>& entries) {
        // Holds back waking until the scope closes at the end of this function. Without it Startup
        // would wake inside AddComponent, before its list is assigned.
        engine::BuildScope scene;
        engine::GameObject::Create("Startup")->AddComponent<Startup>()->_initializables = entries;
    }

    engine::HandlerId onLoadedId = 0;
    int loadedRaised = 0;
    bool loadedWhenRaised = false;
};

TEST_F(StartupTest, InitializesActiveEntriesInListOrderAndLoadsTheGameSceneAfterOneFrame) {
    // Created in a different order from the list, so creation order cannot pass for list order.
    BootStep* c = MakeStep("C");
    BootStep* a = MakeStep("A");
    BootStep* b = MakeStep("B");
    StartBoot({a, b, c});
    // No frame has run yet, so all three calls were made while Startup woke.
    EXPECT_EQ(initializeOrder, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(Startup::loaded()) << "at least one frame passes even when everything completed at once";

    Frames(1);
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(loadedRaised, 1);
    EXPECT_TRUE(loadedWhenRaised) << "loaded is set before onLoaded is raised";
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
    // A step found after the load also shows that the change of scene does not cut the services
    // off.
    EXPECT_NE(engine::GameObject::Find("A"), nullptr) << "global objects survive the change of scene";
}

TEST_F(StartupTest, AnEmptyListLoadsTheGameSceneAfterOneFrame) {
    StartBoot({});
    // An empty list takes the same path as a list of finished entries, including the one-frame
    // delay.
    EXPECT_FALSE(Startup::loaded());
    Frames(1);
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(gameSceneLoads, 1);
}

TEST_F(StartupTest, WaitsForALateEntryAndLoadsTheFrameAfterItsCompletionIsSeen) {
    BootStep* early = MakeStep("Early");
    BootStep* late = MakeStep("Late", false);
    StartBoot({early, late});

    // Two seconds' worth of frames at 60 per second; one pending entry holds the boot for as long
    // as it takes.
    Frames(120);
    EXPECT_FALSE(Startup::loaded()) << "there is no time-out";
    EXPECT_EQ(gameSceneLoads, 0);

    late->Complete();
    Frames(1);  // the check of this frame sees everything ready
    EXPECT_FALSE(Startup::loaded());
    Frames(1);  // and one frame later the game scene is asked for
    EXPECT_TRUE(Startup::loaded());
    EXPECT_EQ(gameSceneLoads, 1);

    Frames(30);
    EXPECT_EQ(loadedRaised, 1) << "onLoaded is raised once";
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_TRUE(Startup::loaded());
}

TEST_F(StartupTest, EntriesOnInactiveObjectsAndMissingEntriesAreNeitherInitializedNorWaitedFor) {
    // Neither this step nor the next would ever complete, so waiting for either would keep the
    // game from loading.
    BootStep* inactive = MakeStep("Inactive", false);
    inactive->gameObject()->SetActive(false);
    BootStep* gone = MakeStep("Gone", false);
    // Taken while the object still exists, so the list receives a reference whose target is gone,
    // as with a deleted scene object.
    const engine::Ref<Initializable> goneEntry = gone;
    engine::Object::DestroyImmediate(gone->gameObject());
    BootStep* ready = MakeStep("Ready");

    engine::LogCapture log;
    StartBoot({inactive, goneEntry, ready});
    Frames(1);

    EXPECT_EQ(initializeOrder, (std::vector<std::string>{"Ready"}));
    EXPECT_TRUE(Startup::loaded());
    EXPECT_TRUE(
        log.Contains("Startup: entry 1 of the initializables is missing; it is neither initialized nor "
                     "waited for."));
}

TEST_F(StartupTest, AnExceptionInAnInitializeStopsTheBootWhereItIs) {
    BootStep* first = MakeStep("First");
    auto* manager = GlobalObjectNamed("Manager")->AddComponent<NoBackendManager>();
    BootStep* after = MakeStep("After");

    engine::LogCapture log;
    StartBoot({first, manager, after});
    // Many frames pass to show that the boot neither resumes nor tries again after the exception.
    Frames(60);

    EXPECT_EQ(initializeOrder, (std::vector<std::string>{"First"})) << "later entries are not initialized";
    EXPECT_FALSE(Startup::loaded());
    EXPECT_EQ(gameSceneLoads, 0);
    // The engine catches and logs the exception, naming Awake, because the entries are initialized
    // from there.
    EXPECT_EQ(
        log.Texts(engine::LogType::Error),
        (std::vector<std::string>{"Exception in Awake of 'Startup': Fenn Test: No supported service."}));
}

// The boot scene as the content builds it: every object in one build, Startup first, so the boot's
// first step runs before the other objects have woken.
TEST_F(StartupTest, AWholeBootSceneBuiltAtOnceStartsEveryService) {
    int timePassed = 0;
    RealTime::onTimePassed->Add([&](float) { ++timePassed; });
    {
        // Everything below wakes together when this scope closes, so the components can be wired
        // in any order within it.
        engine::BuildScope scene;
        auto* startup = engine::GameObject::Create("Startup")->AddComponent<Startup>();
        engine::GameObject* framework = GlobalObjectNamed("Framework");
        auto* environment = framework->AddComponent<Environment>();
        environment->_testVersion = true;
        auto* repeater = framework->AddComponent<Repeater>();
        repeater->_handlers.emplace_back(std::string(Key_Repeat::one_second), 1.0f);
        auto* store = engine::GameObject::Create("Saves", framework->transform())->AddComponent<Saves>();
        store->_services = {framework->AddComponent<Prefs_SaveService>()};
        auto* slow = engine::GameObject::Create("Slow", framework->transform())->AddComponent<SlowStep>();
        framework->AddComponent<RealTime>();
        framework->AddComponent<Autosave>();
        // RealTime and Autosave are not entries; they act once the boot is over. The slow step
        // makes the boot really wait.
        startup->_initializables = {environment, repeater, store, slow};
    }
    ASSERT_TRUE(driver.RunUntil([] { return Startup::loaded(); }, 60));

    EXPECT_TRUE(Environment::test);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_TRUE(Saves::Initialized());
    EXPECT_EQ(timePassed, 1) << "the time away, at the end of the boot";
    EXPECT_EQ(gameSceneLoads, 1);
    // Long enough for exactly one more one-second tick, which raises the count from 1 to 2, and
    // for the save to reach the preferences.
    Step(1.5);
    EXPECT_EQ(engine::PlayerPrefs::GetString("data"), Saves::Data::Get())
        << "Autosave commits after the boot";
    EXPECT_EQ(timePassed, 2);
    // Nothing in this test writes this value, so 1 is what the store gives on a first start.
    EXPECT_EQ(Saves::Int[Key_Save::levelGun].Value(), 1);
}

}  // namespace
}  // namespace Fenn
