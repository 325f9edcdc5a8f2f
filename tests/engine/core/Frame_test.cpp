/*
 * Checks what one engine frame does and in which order, along with the clock, input and
 * application events that go with it. The driver from the test base sets the frame length and
 * feeds in pointer and touch events, and Frames runs whole frames. Probe behaviours count calls or
 * write names into a list, so the expected text is the frame order itself. Code that moves a phase
 * or changes time scaling will show up here first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class Counter : public Behaviour {
public:
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside a fixed step, deltaTime reads as the fixed step length, not the frame's.
        fixedDelta = Time::deltaTime();
    }
    void Update() override {
        ++updates;
        lastDelta = Time::deltaTime();
        if (Input::GetMouseButtonDown(0)) pressedInUpdate = Time::frameCount();
    }
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0;
    float lastDelta = 0;
    // -1 means that no press was seen, since a real one stores a frame count.
    int pressedInUpdate = -1;
};

class Frame : public testing::EngineTest {
protected:
    Counter* counter = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        counter = GameObject::Create("C")->AddComponent<Counter>();
    }
};

// One frame with every kind of work in it writes here, in the order the work ran.
std::vector<std::string>* frameLog = nullptr;
// Does nothing while no list is set, so probes that run outside the measured frame leave no trace.
void Note(const char* what) {
    if (frameLog) frameLog->push_back(what);
}
void LayoutProbe() { Note("layout"); }

class EveryHook : public Behaviour {
public:
    GameObject* doomed = nullptr;
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnTriggerEnter(Collider*) override { Note("OnTriggerEnter"); }
    void Update() override {
        Note("Update");
        // Destroy only marks the object: OnDestroy comes after layout, late in the same frame.
        // Clearing the pointer keeps later updates from destroying it again.
        if (doomed) Destroy(doomed);
        doomed = nullptr;
    }
    void LateUpdate() override { Note("LateUpdate"); }
};

class Doomed : public Behaviour {
public:
    void OnDestroy() override { Note("OnDestroy"); }
};

// Started before the frame runs, the routine resumes after Update, and its second wait ends after
// the destroyed objects are gone.
Routine FrameThenEndOfFrame() {
    co_await Wait::Frame();
    Note("routine");
    co_await Wait::EndOfFrame();
    Note("end of frame");
}

TEST_F(Frame, OneFrameRunsItsWorkInOrder) {
    FrameHooks::Add(FramePhase::Layout, &LayoutProbe);
    GameObject* go = GameObject::Create("Every hook");
    auto* hooks = go->AddComponent<EveryHook>();
    // A trigger on a kinematic body and a plain collider, both left at their default position,
    // overlap from the first fixed step.
    go->AddComponent<BoxCollider>()->isTrigger = true;
    go->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject::Create("Overlapping")->AddComponent<BoxCollider>();
    hooks->doomed = GameObject::Create("Doomed");
    hooks->doomed->AddComponent<Doomed>();
    hooks->StartCoroutine(FrameThenEndOfFrame());
    // The tween lasts 1 s, so it is still running during the measured frame.
    Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f)->OnUpdate([] { Note("tween"); });

    std::vector<std::string> log;
    frameLog = &log;
    // 0.03 s holds one step of 0.02 s and leaves 0.01 s over, so the fixed hooks appear exactly
    // once.
    driver.SetFrameSeconds(0.03);  // one fixed step of 0.02 s
    Frames(1);
    // The list is a local, so the global pointer is cleared before later hooks or the teardown
    // could write through it.
    frameLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "OnTriggerEnter", "Update", "routine",
                                             "tween", "LateUpdate", "layout", "OnDestroy", "end of frame"}));
}

class AppListener : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { Write(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Write(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Write("quit"); }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }

private:
    void Write(const char* what) { log->push_back(gameObject()->name + " " + what); }
};

TEST_F(Frame, ApplicationEventsReachActiveBehavioursAndQuitComesBeforeTheTeardown) {
    std::vector<std::string> log;
    auto listen = [&](const char* name) {
        auto* listener = GameObject::Create(name)->AddComponent<AppListener>();
        listener->log = &log;
        return listener;
    };
    listen("Active");
    listen("Disabled")->SetEnabled(false);
    listen("Inactive")->gameObject()->SetActive(false);
    Frames(1);
    // Disabling the second and third listeners may already have written lines; only the events
    // raised below should count.
    log.clear();

    Application::RaisePause(true);
    Application::RaiseFocus(false);
    // Quit also tears the scene down. The active listener hears quit, then disable, then destroy;
    // the other two are already off and get only destroy.
    Application::RaiseQuit();
    EXPECT_EQ(log, (std::vector<std::string>{"Active pause", "Active blur", "Active quit", "Active disable",
                                             "Active destroy", "Disabled destroy", "Inactive destroy"}));
}

TEST_F(Frame, FixedStepsAccumulateScaledTime) {
    // 60 frames of 1/60 s make 1 s, which is 50 steps of 0.02 s.
    Frames(60);  // one second at 60 frames a second
    EXPECT_EQ(counter->fixedSteps, 50);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    EXPECT_EQ(counter->updates, 60);

    Time::timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(counter->fixedSteps, 50) << "no fixed steps at time scale 0";
    EXPECT_EQ(counter->updates, 90) << "Update still runs";
    EXPECT_EQ(counter->lastDelta, 0.0f);
}

TEST_F(Frame, ALongFrameIsCappedAndTheCatchUpIsLimited) {
    // Uncapped, 5 s would need 250 fixed steps of 0.02 s. The cap on the frame's game time leaves
    // 16, while unscaled time keeps the full 5 s.
    driver.SetFrameSeconds(5.0);
    Frames(1);
    EXPECT_NEAR(counter->lastDelta, Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::time(), Time::maximumDeltaTime, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 5.0f, 1e-6) << "real time is not capped";
    EXPECT_EQ(counter->fixedSteps, 16);
}

TEST_F(Frame, ANewTimeScaleAppliesFromTheNextFrame) {
    driver.SetFrameSeconds(0.1);
    Frames(1);
    Time::timeScale = 0.5f;
    // The current frame keeps the delta it began with. The next one gets 0.1 * 0.5 = 0.05 s, which
    // brings the total to 0.15 s.
    EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6);
    Frames(1);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-6);
    EXPECT_NEAR(Time::time(), 0.15f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(Frame, APressIsSeenByUpdateInTheSameFrame) {
    PointerDown({100, 200});
    Frames(1);
    // The press is given before the first frame runs, and Update already sees it in frame 1.
    EXPECT_EQ(counter->pressedInUpdate, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "down lasts one frame";
    PointerUp({110, 210});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Frame, TouchesMoveThroughTheirPhases) {
    driver.TouchBegin(7, {10, 10});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not the finger id 7.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    driver.TouchMove(7, {15, 30});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position: (15 - 10, 30 - 10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 20}));
    driver.TouchEnd(7, {15, 30});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for one frame and then leaves the list.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(ApplicationUrls, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    // This is a plain TEST without the engine fixture, so it resets the process state itself
    // before and after.
    Engine::ResetProcessState();
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme matches in either case, and something must follow it. A blank or a line break
    // anywhere refuses the address, which keeps it a single argument for the opener.
    struct Case {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://docs.example.com/sheet?id=1&gid=2", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://", false},
        {"", false},
    };
    LogCapture log;
    for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
    // Accepted addresses arrive unchanged, with the query and the upper-case scheme as given.
    EXPECT_EQ(opened, (std::vector<std::string>{cases[0].url, cases[1].url}));
    EXPECT_EQ(log.Count("OpenURL refused 'file:///etc/passwd': only http and https addresses are opened."),
              1);
    // The opener captures a local list by reference, so it has to be dropped before the test
    // returns.
    Engine::ResetProcessState();
}

}  // namespace
}  // namespace engine
