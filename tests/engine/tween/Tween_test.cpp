/*
 * Drives tweens through a simulated clock and checks the written values, the callbacks and what
 * the handles report. The fixture fixes the frame at a quarter second and supplies one shared
 * float that most tests animate, so a longer step is played as several frames: half a second is
 * two updates. A typical test builds a tween, chains its settings on the handle, steps the clock
 * and compares the result. Settings have to be chained before the first step, because that is when
 * the tween begins to play.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

// Frames of a quarter second: tween positions land on exact binary fractions.
class Tweens : public testing::EngineTest {
protected:
    // The base set-up runs first, so the frame length chosen here is the one in force when the
    // test body starts.
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.25);
    }

    // A linear float tween over `value`, counting writes.
    Tween Linear(float end, float duration) {
        // The getter captures the fixture, not a number, so the tween sees whatever `value` holds
        // at the moment it reads its start.
        return Tween::To([this] { return value; },
                         [this](float v) {
                             value = v;
                             ++writes;
                         },
                         end, duration)
            ->SetEase(Ease::Linear);
    }

    float value = 0.0f;
    // Tells "never written" apart from "written with the same number", which `value` alone cannot
    // show.
    int writes = 0;
};

TEST_F(Tweens, ReadsItsStartValueAtTheFirstUpdateAfterItsDelay) {
    Linear(10.0f, 1.0f)->SetDelay(0.5f);
    value = 4.0f;  // after creation: not yet the start
    // This frame uses up half of the 0.5 s delay, so the tween may neither read nor write yet.
    Step(0.25);
    EXPECT_EQ(writes, 0) << "nothing is written during the delay";
    value = 6.0f;
    Step(0.25);  // the delay ends exactly here: start read now, written at its start
    EXPECT_FLOAT_EQ(value, 6.0f);
    // A quarter of the way from 6 to 10: 6 + 4 * 0.25 = 7. Had the start been read at creation (0)
    // or from the first assignment (4), the result would differ.
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 7.0f);
    Step(0.75);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(Tweens, DefaultsToOutQuadAndEndsOnTheExactEndValue) {
    // Neither 0.1 nor 0.7 has an exact binary form, so start plus difference may miss the end by a
    // rounding error. The exact comparison below demands the end value itself.
    const float end = 0.7f;
    value = 0.1f;
    // No ease is set here, since the default is what is being tested.
    Tween t = Tween::To([this] { return value; }, [this](float v) { value = v; }, end, 1.0f);
    Step(0.5);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, so the value is 0.1 + 0.6 * 0.75 = 0.55.
    // A linear ease would give 0.4.
    EXPECT_NEAR(value, 0.1f + 0.6f * 0.75f, 1e-6f);
    EXPECT_TRUE(t->IsActive());
    Step(0.5);
    EXPECT_EQ(value, end);
    EXPECT_FALSE(t->IsActive()) << "auto-killed once complete";
}

TEST_F(Tweens, IntTweensRoundHalfToEvenAndEndExactly) {
    struct Case {
        int start;
        int end;
        std::vector<int> expected;  // after each quarter of the duration
    };
    // Ties go to the even neighbour on both sides of zero: -2.5 becomes -2 and -7.5 becomes -8. In
    // the large case 100000002.5 becomes 100000002 and 100000007.5 becomes 100000008. Floats near
    // 100000000 are 8 apart, so interpolating in float could not produce these steps.
    const Case cases[] = {
        {0, 10, {2, 5, 8, 10}},  // 2.5 -> 2, 7.5 -> 8
        {0, -10, {-2, -5, -8, -10}},
        {100000000, 100000010, {100000002, 100000005, 100000008, 100000010}},  // beyond float precision
        {3, 3, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        int shown = c.start;
        // The setter refers to `shown`, which lives for one pass of the loop. The four quarter
        // steps below finish the one-second tween, so it is auto-killed before the variable goes
        // away.
        Tween::To([&] { return shown; }, [&](int v) { shown = v; }, c.end, 1.0f)->SetEase(Ease::Linear);
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            Step(0.25);
            seen.push_back(shown);
        }
        EXPECT_EQ(seen, c.expected) << c.start << " -> " << c.end;
    }
    int big = 0;
    // 123456789 is not representable as a float (the nearest one is 123456792), so the end must
    // stay an integer all the way through.
    Tween::To([&] { return big; }, [&](int v) { big = v; }, 123456789, 0.5f)->SetEase(Ease::OutCubic);
    Step(0.5);
    EXPECT_EQ(big, 123456789);
}

TEST_F(Tweens, VectorAndColorValuesInterpolatePerComponent) {
    Vector2 v2{0, 0};
    Vector3 v3{1, 2, 3};
    Color c{0, 0, 0, 0};
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -8}, 1.0f)->SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{5, 2, -1}, 1.0f)->SetEase(Ease::Linear);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 1}, 1.0f)->SetEase(Ease::Linear);
    // After a quarter, each component has covered a quarter of its own distance: x of the Vector3
    // goes 1 -> 2, y stays at 2 because its start equals its end, and z goes 3 -> 2.
    Step(0.25);
    EXPECT_EQ(v2, (Vector2{1, -2}));
    EXPECT_EQ(v3, (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.125f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
}

TEST_F(Tweens, OneUpdateWritesThenReportsUpdateStepAndCompleteInThatOrder) {
    std::vector<std::string> log;
    Tween::To([this] { return value; },
              [&](float v) {
                  value = v;
                  log.push_back("set " + std::to_string(static_cast<int>(v)));
              },
              10.0f, 0.5f)
        ->SetEase(Ease::Linear)
        ->OnUpdate([&] { log.push_back("update"); })
        ->OnStepComplete([&] { log.push_back("step"); })
        ->OnComplete([&] { log.push_back("complete sees " + std::to_string(static_cast<int>(value))); })
        ->OnKill([&] { log.push_back("kill"); });
    // Two frames: the first reaches 5 and reports only the update. The second reaches 10 and runs
    // the whole closing sequence, with the value already written when on-complete reads it and
    // on-kill coming last.
    Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"set 5", "update", "set 10", "update", "step",
                                             "complete sees 10", "kill"}));
}

TEST_F(Tweens, StepCompleteRunsOncePerLoopFinishedInAnUpdate) {
    int steps = 0;
    int completes = 0;
    std::vector<int> stepsAtComplete;
    // Three loops of 0.1 s last 0.3 s in all, so the first frame of 0.25 s crosses two loop ends
    // and the second crosses the final one.
    Tween t = Linear(10.0f, 0.1f)->SetLoops(3)->OnStepComplete([&] { ++steps; })->OnComplete([&] {
        ++completes;
        stepsAtComplete.push_back(steps);
    });
    Step(0.25);  // 2.5 loops in one update
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(t->CompletedLoops(), 2);
    // Half of the third loop has been played. The comparison is loose because 0.1 is not an exact
    // binary fraction.
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    // Total time is now 0.5 s, past the 0.3 s end. The overshoot must not add loops: one more step
    // is reported, then the completion.
    Step(0.25);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(stepsAtComplete, std::vector<int>{3}) << "the last step completes before on-complete";
    EXPECT_EQ(value, 10.0f);
}

TEST_F(Tweens, RestartAndYoyoLoopsPlayTheirPatterns) {
    struct Case {
        LoopType type;
        std::vector<float> expected;
    };
    // The patterns differ at the loop boundary after 1 s, the fourth sample. Restart already shows
    // the start of the second loop (0), while Yoyo is at its turning point (10). At the very end
    // Restart rests on 10, and Yoyo, having run back, on 0.
    const Case cases[] = {
        {LoopType::Restart, {2.5f, 5.0f, 7.5f, 0.0f, 2.5f, 5.0f, 7.5f, 10.0f}},
        {LoopType::Yoyo, {2.5f, 5.0f, 7.5f, 10.0f, 7.5f, 5.0f, 2.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Each tween reads its start at its first update, so the result of the previous case must
        // be cleared first.
        value = 0.0f;
        Tween t = Linear(10.0f, 1.0f)->SetLoops(2, c.type);
        // By default the duration covers all loops, 2 * 1 s; passing false asks for a single loop.
        EXPECT_FLOAT_EQ(t->Duration(), 2.0f);
        EXPECT_FLOAT_EQ(t->Duration(false), 1.0f);
        std::vector<float> seen;
        for (int i = 0; i < 8; ++i) {
            Step(0.25);
            seen.push_back(value);
        }
        EXPECT_EQ(seen, c.expected) << (c.type == LoopType::Yoyo ? "yoyo" : "restart");
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(Tweens, EndlessLoopsRunOnAndCannotBeCompleted) {
    int completes = 0;
    Tween t = Linear(10.0f, 1.0f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completes; });
    // Five full loops plus a quarter of the sixth, which runs from 10 towards 0: 10 - 2.5 = 7.5.
    Step(5.25);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(t->CompletedLoops(), 5);
    EXPECT_FLOAT_EQ(value, 7.5f);  // the sixth loop plays backwards
    EXPECT_TRUE(std::isinf(t->Duration()));
    // An endless tween has no final value to jump to, so the call leaves it playing where it is.
    t->Complete();
    EXPECT_TRUE(t->IsActive());
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_EQ(completes, 0);
    t->Kill(true);  // nothing to complete: just killed
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(Tweens, KillSkipsOnCompleteWhileKillTrueAndCompleteJumpToTheEnd) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*stop)(const Tween&);
        float expectedValue;
        int expectedCompletes;
    };
    const Case cases[] = {
        {"Kill()", [](const Tween& t) { t->Kill(); }, 2.5f, 0},
        {"Kill(true)", [](const Tween& t) { t->Kill(true); }, 10.0f, 1},
        {"Complete()", [](const Tween& t) { t->Complete(); }, 10.0f, 1},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        int completes = 0;
        int kills = 0;
        // Starts outside the tween's range of 0 to 10, so a value seen by on-complete cannot be
        // confused with the initial one.
        float seenAtComplete = -1.0f;
        Tween t = Linear(10.0f, 1.0f)
                      ->OnComplete([&] {
                          ++completes;
                          seenAtComplete = value;
                      })
                      ->OnKill([&] { ++kills; });
        Step(0.25);
        c.stop(t);
        EXPECT_FLOAT_EQ(value, c.expectedValue) << c.name;
        EXPECT_EQ(completes, c.expectedCompletes) << c.name;
        if (completes) {
            EXPECT_FLOAT_EQ(seenAtComplete, 10.0f) << c.name;
        }
        // On-kill runs once in each case, also after Complete(), because auto-kill then removes
        // the tween.
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_FALSE(t->IsActive()) << c.name;
        Step(0.5);
        EXPECT_FLOAT_EQ(value, c.expectedValue) << c.name << ": stopped for good";
    }
}

TEST_F(Tweens, CompleteBeforeTheFirstUpdateReadsTheStartAndFinishesEveryLoop) {
    int steps = 0;
    Tween t =
        Linear(10.0f, 1.0f)->SetDelay(3.0f)->SetLoops(3, LoopType::Yoyo)->OnStepComplete([&] { ++steps; });
    value = 2.0f;
    // Called while the 3 s delay is still pending and before any update. It skips the delay and
    // reports all three loops, 2 -> 10, 10 -> 2 and 2 -> 10, within this one call.
    t->Complete();
    EXPECT_EQ(steps, 3);
    EXPECT_FLOAT_EQ(value, 10.0f);  // odd number of yoyo loops ends at the end
}

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroWhileIndependentOnesRun) {
    float scaled = 0.0f;
    float independent = 0.0f;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 10.0f, 1.0f)->SetEase(Ease::Linear);
    Tween::To([&] { return independent; }, [&](float v) { independent = v; }, 10.0f, 1.0f)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true);
    Time::timeScale = 0.0f;
    Step(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(independent, 5.0f);
    // At half speed the 0.5 s step is worth 0.25 s to the scaled tween, hence 2.5. The independent
    // one gets the full 0.5 s and arrives at 10.
    Time::timeScale = 0.5f;
    Step(0.5);
    EXPECT_FLOAT_EQ(scaled, 2.5f);
    EXPECT_FLOAT_EQ(independent, 10.0f);
}

TEST_F(Tweens, KillByTargetOrIdStopsOnlyTheMatchingTweens) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    float va = 0, vb = 0, vc = 0;
    // Capturing the reference parameter binds the lambdas to the caller's variable, so they stay
    // valid after `make` has returned.
    auto make = [](float& v) { return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f); };
    make(va)->SetTarget(a)->SetId("money");
    make(vb)->SetTarget(a);
    Tween c = make(vc)->SetTarget(b)->SetId("money");
    EXPECT_TRUE(Tween::IsTweening(a));
    // Only the target counts here: the third tween shares the id "money" but belongs to `b`, so it
    // survives.
    EXPECT_EQ(Tween::Kill(a), 2);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(c->IsActive());
    // One, not two: the other tween with this id already died with its target's tweens above.
    EXPECT_EQ(Tween::Kill("money"), 1);
    EXPECT_FALSE(c->IsActive());
    EXPECT_EQ(Tween::Kill(std::string("money")), 0);
    Step(0.25);
    // All three were killed before their first update, so none of them ever wrote.
    EXPECT_EQ(va + vb + vc, 0.0f);
}

TEST_F(Tweens, KillAllStopsEveryRootTween) {
    int kills = 0;
    Linear(1.0f, 1.0f)->OnKill([&] { ++kills; });
    Linear(2.0f, 1.0f)->OnKill([&] { ++kills; });
    EXPECT_EQ(Tween::ActiveCount(), 2);
    // The return value is the number of tweens killed, and each one still runs its on-kill.
    EXPECT_EQ(Tween::KillAll(), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ATweenDiesSilentlyWithItsTargetOrLinkObject) {
    for (bool viaLink : {false, true}) {
        GameObject* go = GameObject::Create("Owner");
        // One counter for all three callbacks, so a late call of any kind shows up in the checks.
        int callbacks = 0;
        Tween t = Linear(10.0f, 1.0f)
                      ->OnUpdate([&] { ++callbacks; })
                      ->OnComplete([&] { ++callbacks; })
                      ->OnKill([&] { ++callbacks; });
        if (viaLink) {
            t->SetLink(go);
        } else {
            t->SetTarget(go);
        }
        Step(0.25);
        EXPECT_EQ(callbacks, 1);
        const int writesBefore = writes;
        // Destroy is deferred to the end of the frame, so the tween gets one more update: one more
        // write and one more on-update. After that it ends without on-complete or on-kill.
        Object::Destroy(go);
        Step(0.25);  // still alive during this frame's tween step; destroyed at its end
        EXPECT_EQ(callbacks, 2);
        Step(1.0);
        EXPECT_FALSE(t->IsActive());
        EXPECT_EQ(writes, writesBefore + 1) << (viaLink ? "link" : "target");
        EXPECT_EQ(callbacks, 2) << (viaLink ? "link" : "target") << ": no callback once the object is gone";
        EXPECT_EQ(Tween::ActiveCount(), 0);
    }
}

TEST_F(Tweens, AHandleIsInertOnceItsTweenIsGoneEvenWhenTheSlotIsReused) {
    Tween first = Linear(1.0f, 0.25f);
    Step(0.25);
    EXPECT_FALSE(first->IsActive());
    Step(0.25);  // its slot goes back to the pool
    float other = 0.0f;
    Tween second =
        Tween::To([&] { return other; }, [&](float v) { other = v; }, 8.0f, 1.0f)->SetEase(Ease::Linear);
    // Calls through the outdated handle must do nothing, even if the second tween now occupies the
    // same slot. The checks below show that the second one still plays.
    first->Kill();
    first->Complete();
    first->Pause();
    EXPECT_FALSE(first);
    EXPECT_FALSE(first->SameAs(second));
    EXPECT_TRUE(second->IsPlaying());
    Step(0.25);
    EXPECT_FLOAT_EQ(other, 2.0f);

    // A handle that never had a tween behaves like an outdated one: calls are ignored and queries
    // return false or zero.
    Tween never;
    never->Kill();
    EXPECT_FALSE(never->IsActive());
    EXPECT_EQ(never->Duration(), 0.0f);
}

TEST_F(Tweens, PausePlayAndRestart) {
    Tween t = Linear(10.0f, 1.0f)->SetDelay(0.25f);
    // The first frame is spent on the delay and the second plays a quarter of the tween: 2.5.
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(t->IsActive());
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    t->Play();
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // 0.25 s before the pause plus 0.25 s after it. Neither the delay nor the paused time is
    // counted.
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.5f);
    t->Restart();  // back to the start value at once, then the delay again
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(Tweens, WithoutAutoKillAFinishedTweenWaitsForRestart) {
    int completes = 0;
    Tween t = Linear(10.0f, 0.5f)->SetAutoKill(false)->OnComplete([&] { ++completes; });
    Step(1.0);
    EXPECT_TRUE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    // Possible only because auto-kill is off: the finished tween is kept, and the second run
    // reports its own completion.
    t->Restart();
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 5.0f);
    Step(0.25);
    EXPECT_EQ(completes, 2);
}

TEST_F(Tweens, RelativeEndCountsFromTheStartValue) {
    value = 3.0f;
    // The 4 is an offset here, so the tween ends at 3 + 4 = 7.
    Linear(4.0f, 1.0f)->SetRelative();
    Step(1.0);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(Tweens, CallbacksMayKillCompleteOrRestartTheirOwnTween) {
    // Kill from on-update: nothing of it runs afterwards.
    std::vector<std::string> log;
    // The handle is declared before the tween is built so that the callback can capture it by
    // reference. It is filled in before the first step can run the callback.
    Tween a;
    a = Linear(10.0f, 0.5f)
            ->OnUpdate([&] {
                log.push_back("update");
                a->Kill();
            })
            ->OnStepComplete([&] { log.push_back("step"); })
            ->OnKill([&] { log.push_back("kill"); });
    // Two frames pass, yet on-update appears once: the kill in the first frame also suppresses
    // on-step-complete and every later update.
    Step(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "kill"}));

    // Complete from on-update: one completion, not two.
    value = 0.0f;
    int completes = 0;
    Tween b;
    // The first update is at 2.5; completing from there jumps to 10, and the update that is still
    // in progress must not report the end again.
    b = Linear(10.0f, 1.0f)->OnUpdate([&] { b->Complete(); })->OnComplete([&] { ++completes; });
    Step(0.5);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 10.0f);

    // Restart from on-complete: it plays again instead of being killed.
    value = 0.0f;
    int rounds = 0;
    Tween c;
    c = Linear(10.0f, 0.5f)->OnComplete([&] {
        if (++rounds < 3) c->Restart();
    });
    // Three rounds of 0.5 s fit into 2 s. The third completion does not restart, so auto-kill
    // applies as usual.
    Step(2.0);
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(c->IsActive());
}

TEST_F(Tweens, ATweenMadeDuringTheTweenStepStartsWithTheNextOne) {
    float second = 0.0f;
    // The first tween ends within the first frame, so its on-complete creates the new tween while
    // the tween step is running. The new one is left out of that step and reaches 8 * 0.25 = 2 one
    // frame later.
    Linear(1.0f, 0.25f)->OnComplete([&] {
        Tween::To([&] { return second; }, [&](float v) { second = v; }, 8.0f, 1.0f)->SetEase(Ease::Linear);
    });
    Step(0.25);
    EXPECT_FLOAT_EQ(second, 0.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(second, 2.0f);
}

TEST_F(Tweens, OwnedCallbacksStopWhenTheirOwnerIsDestroyed) {
    GameObject* listener = GameObject::Create("Listener");
    int updates = 0;
    Linear(10.0f, 2.0f)->OnUpdate(listener, [&] { ++updates; });
    Step(0.25);
    EXPECT_EQ(updates, 1);
    // The owner goes at once, which drops only its callback. The tween has then played 0.75 s of
    // its 2 s: 10 * 0.375 = 3.75.
    Object::DestroyImmediate(listener);
    Step(0.5);
    EXPECT_EQ(updates, 1);
    EXPECT_FLOAT_EQ(value, 3.75f) << "the tween itself goes on";
}

TEST_F(Tweens, BadInputIsReportedAndNothingBreaks) {
    LogCapture capture;
    Linear(10.0f, -1.0f);
    EXPECT_TRUE(
        capture.Contains("Tween duration: the time must be a finite number of seconds >= 0; 0 is used"));
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 10.0f) << "a zero-length tween completes at its first update";

    // Only the callback is refused for the missing owner; the call still returns a handle.
    Linear(1.0f, 1.0f)->OnComplete(nullptr, [] {});
    EXPECT_TRUE(capture.Contains("Tween callback: the owner object is missing; the callback is dropped"));

    // The shortcut still returns a handle, an inactive one, so callers can go on chaining.
    Tween none = DOMove(nullptr, Vector3{1, 2, 3}, 1.0f);
    EXPECT_TRUE(capture.Contains("DOMove: the target is missing; no tween was made"));
    EXPECT_FALSE(none->IsActive());
}

TEST_F(Tweens, ThrowingCallbacksAreLoggedAndTheTweenGoesOn) {
    LogCapture capture;
    int completes = 0;
    Linear(10.0f, 0.5f)->OnUpdate([] { throw std::runtime_error("boom"); })->OnComplete([&] { ++completes; });
    Step(0.5);
    // One message for each of the two frames: an exception in the first update neither ends the
    // tween nor unhooks the callback.
    EXPECT_EQ(capture.Count("Tween on-update threw: boom"), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(Tweens, AProcessResetKillsEveryTweenWithoutCallbacks) {
    int callbacks = 0;
    Tween t = Linear(10.0f, 1.0f)->OnKill([&] { ++callbacks; })->OnComplete([&] { ++callbacks; });
    Step(0.25);
    Engine::ResetProcessState();
    // Set again after the reset so that the steps below still run in quarter-second frames.
    driver.SetFrameSeconds(0.25);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A new tween may take the old slot; the old handle must not reach it.
    Tween fresh = Linear(20.0f, 1.0f);
    // This is the handle from before the reset. Its on-kill must stay silent too, which the zero
    // callback count at the end confirms.
    t->Kill();
    EXPECT_TRUE(fresh->IsActive());
    Step(1.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FLOAT_EQ(value, 20.0f);
}

}  // namespace
}  // namespace engine
