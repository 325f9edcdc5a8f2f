/*
 * Drives coroutines frame by frame and checks when they resume and what ends them. Runner's
 * routines leave their marks in its public fields; a test starts one on the runner that SetUp
 * made, advances the engine with Frames, then reads those fields. Frames last a fixed 0.1 s, so a
 * wait in seconds turns into an exact frame number. StartCoroutine already runs the body up to its
 * first wait, so the marks made before that wait are there before any frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class Runner : public Behaviour {
public:
    Routine Steps() {
        trace.push_back("begin");
        co_await Wait::Frame();
        trace.push_back("frame " + std::to_string(Time::frameCount()));
        co_await Wait::Frame();
        trace.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine After(float seconds) {
        co_await Wait::Seconds(seconds);
        resumedAtFrame = Time::frameCount();
    }
    Routine AfterRealtime(float seconds) {
        co_await Wait::SecondsRealtime(seconds);
        resumedAtFrame = Time::frameCount();
    }
    // The predicate reads the flag through this at each check, so the runner must outlive the
    // wait.
    Routine UntilFlag() {
        co_await Wait::Until([this] { return flag; });
        resumedAtFrame = Time::frameCount();
    }
    // Counts before it waits: one tick on starting, then one per frame, so 3 after two frames. It
    // has no end of its own and must be stopped from outside.
    Routine Ticker() {
        while (true) {
            ++ticks;
            co_await Wait::Frame();
        }
    }
    Routine Inner() {
        trace.push_back("inner start");
        co_await Wait::Frame();
        trace.push_back("inner end");
    }
    Routine Outer() {
        trace.push_back("outer start");
        co_await Inner();
        trace.push_back("outer end at " + std::to_string(Time::frameCount()));
    }
    // Stopping from inside cannot cut off the running body; it goes on to the next co_await and is
    // not resumed from there.
    Routine StopsItself() {
        ++ticks;
        StopAllCoroutines();
        co_await Wait::Frame();
        ++ticks;  // never reached
    }
    Routine Throws() {
        // The wait moves the throw out of StartCoroutine and into a later frame's resume.
        co_await Wait::Frame();
        throw std::runtime_error("bad routine");
    }
    // The Ref is taken by value, so the suspended routine holds its own copy and can ask after the
    // wait whether the object still lives.
    Routine AtEndOfFrame(Ref<GameObject> doomed) {
        co_await Wait::EndOfFrame();
        doomedAliveAtEnd = static_cast<bool>(doomed);
    }

    std::vector<std::string> trace;
    // Stays -1 if the routine never gets past its wait, which the tests use as "not resumed".
    int resumedAtFrame = -1;
    int ticks = 0;
    bool flag = false;
    // Starts as true so that a routine that never resumes fails the test instead of passing it.
    bool doomedAliveAtEnd = true;
};

class Routines : public testing::EngineTest {
protected:
    Runner* runner = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.1);
        runner = GameObject::Create("R")->AddComponent<Runner>();
    }
};

TEST_F(Routines, TheBodyRunsAtOnceUpToItsFirstWaitAndFrameWaitsResumeOncePerFrame) {
    runner->StartCoroutine(runner->Steps());
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"begin"}));
    Frames(2);
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"begin", "frame 1", "frame 2"}));
}

struct SecondsCase {
    float timeScale;
    float seconds;
    int expectedFrame;  // frames of 0.1 s real time; -1: never within the run
};

class RoutineSeconds : public Routines, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(RoutineSeconds, GameClockWaitsFollowTheTimeScale) {
    const SecondsCase c = GetParam();
    Time::timeScale = c.timeScale;
    runner->StartCoroutine(runner->After(c.seconds));
    // Twice the longest expected wait. At scale 0.5 a frame adds 0.05 s of game time, so 1 s takes
    // 20 frames; at scale 2 it takes 5.
    Frames(40);
    EXPECT_EQ(runner->resumedAtFrame, c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineSeconds,
                         ::testing::Values(SecondsCase{1.0f, 1.0f, 10}, SecondsCase{0.5f, 1.0f, 20},
                                           SecondsCase{2.0f, 1.0f, 5}, SecondsCase{0.0f, 1.0f, -1},
                                           SecondsCase{1.0f, 0.0f, 1}));

TEST_F(Routines, RealTimeWaitsGoOnAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    runner->StartCoroutine(runner->AfterRealtime(0.5f));
    Frames(10);
    EXPECT_EQ(runner->resumedAtFrame, 5);
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(Routines, PredicateWaitsAreCheckedOncePerFrameFromTheNextFrame) {
    runner->flag = true;
    runner->StartCoroutine(runner->UntilFlag());
    EXPECT_EQ(runner->resumedAtFrame, -1) << "not checked in the frame the wait began";
    Frames(1);
    EXPECT_EQ(runner->resumedAtFrame, 1);
}

TEST_F(Routines, ANestedRoutineRunsInsideItsCaller) {
    runner->StartCoroutine(runner->Outer());
    Frames(2);
    // Inner's single wait ends in frame 1 and Outer goes on within that same frame; handing back
    // to the caller costs no extra frame.
    EXPECT_EQ(runner->trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end at 1"}));
}

TEST_F(Routines, StoppingOneOrAllEndsThemAtOnce) {
    Coroutine first = runner->StartCoroutine(runner->Ticker());
    Frames(2);
    EXPECT_EQ(runner->ticks, 3);
    runner->StopCoroutine(first);
    Frames(2);
    EXPECT_EQ(runner->ticks, 3);

    runner->StartCoroutine(runner->Ticker());
    runner->StartCoroutine(runner->Ticker());
    runner->StopAllCoroutines();
    Frames(2);
    // Each of the two new tickers counted once on starting, 3 + 2 = 5, and was stopped before a
    // frame could resume it.
    EXPECT_EQ(runner->ticks, 5);
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    runner->StartCoroutine(runner->StopsItself());
    Frames(3);
    EXPECT_EQ(runner->ticks, 1);
}

TEST_F(Routines, DeactivatingTheObjectStopsThemForGoodButDisablingTheComponentDoesNot) {
    runner->StartCoroutine(runner->Ticker());
    runner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(runner->ticks, 3) << "a disabled behaviour's routines go on";

    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    // With object and component both on again, a count that stays at 3 shows that the routine is
    // gone and not merely paused.
    runner->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(runner->ticks, 3) << "stopped by the deactivation, not restarted";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    LogCapture log;
    runner->gameObject()->SetActive(false);
    // The handle that comes back tests as false, and the body has not run even up to its first
    // wait.
    EXPECT_FALSE(runner->StartCoroutine(runner->Ticker()));
    EXPECT_EQ(runner->ticks, 0);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'R' is inactive."));
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    Ref<Runner> ref = runner;
    runner->StartCoroutine(runner->Ticker());
    Object::Destroy(runner->gameObject());
    Frames(3);  // a resumed routine of a freed owner would crash under the sanitizer
    EXPECT_FALSE(ref);
}

TEST_F(Routines, AnExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    runner->StartCoroutine(runner->Throws());
    Frames(3);
    // The throw comes in the first frame; the two frames after it show that the routine is not
    // resumed and logged again.
    EXPECT_EQ(log.Count("Exception in a routine: bad routine"), 1);
}

TEST_F(Routines, EndOfFrameWaitsResumeAfterDestruction) {
    GameObject* doomed = GameObject::Create("Doomed");
    runner->StartCoroutine(runner->AtEndOfFrame(doomed));
    // Destroy only marks the object here. It goes during the frame, before the end-of-frame wait
    // resumes, so the Ref is already false by then.
    Object::Destroy(doomed);
    Frames(1);
    EXPECT_FALSE(runner->doomedAliveAtEnd);
}

}  // namespace
}  // namespace engine
