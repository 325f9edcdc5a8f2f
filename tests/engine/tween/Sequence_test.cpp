/*
 * Drives tween sequences through simulated frames and checks the values they write, the order of
 * their callbacks and the messages logged for misuse. A test builds a sequence from Move tweens
 * over the fixture's floats, advances time with Step, and then reads the floats or the log.
 * Building has to be finished before the first Step, since a sequence that has started refuses new
 * items. Once a tween is inside a sequence, the sequence drives it, and its own Kill and Pause are
 * turned down.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class Sequences : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Quarter seconds are exact in binary, so times add up without rounding and many tests can
        // compare floats for equality.
        driver.SetFrameSeconds(0.25);
    }

    // A linear tween of one float field.
    static Tween Move(float& field, float end, float duration) {
        // Both lambdas hold a reference to the field, so the field must outlive the tween. The
        // getter supplies the start value when the tween is first reached, not when it is built,
        // and the linear ease keeps the expected values easy to work out.
        return Tween::To([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
            ->SetEase(Ease::Linear);
    }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::vector<std::string> log;
};

TEST_F(Sequences, PlacesItemsOnTheTimelineAndReadsStartsWhenReached) {
    Sequence s =
        Tween::Sequence()
            ->Append(Move(x, 10.0f, 1.0f))  // 0 .. 1
            ->Join(Move(y, 10.0f, 0.5f))    // 0 .. 0.5, with the item before
            ->Insert(0.25f, Move(z, 4.0f, 0.5f))
            ->AppendInterval(0.5f)          // 1 .. 1.5
            ->Append(Move(x, 20.0f, 1.0f))  // 1.5 .. 2.5
            ->InsertCallback(1.25f,
                             [this] {
                                 log.push_back("mid");
                                 x = 100.0f;  // the last move has not read its start yet
                             })
            ->AppendCallback([this] { log.push_back("end sees " + std::to_string(static_cast<int>(x))); })
            ->OnComplete([this] { log.push_back("complete"); });
    // The appended items add up to 1 + 0.5 + 1. The joined and inserted ones end earlier and add
    // nothing.
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);

    struct Expect {
        float x, y, z;
        size_t logSize;
    };
    // One row for each quarter-second update. The z move spans 0.25 to 0.75, so it is halfway, at
    // 2, in the second row. The last x move goes from 100 to 20 in one second and drops 20 per
    // row.
    const Expect timeline[] = {
        {2.5f, 5.0f, 0.0f, 0},     // 0.25: z reached, its start read
        {5.0f, 10.0f, 2.0f, 0},    // 0.5
        {7.5f, 10.0f, 4.0f, 0},    // 0.75
        {10.0f, 10.0f, 4.0f, 0},   // 1.0
        {100.0f, 10.0f, 4.0f, 1},  // 1.25: the callback moved x
        {100.0f, 10.0f, 4.0f, 1},  // 1.5: the last move starts from 100
        {80.0f, 10.0f, 4.0f, 1},   // 1.75
        {60.0f, 10.0f, 4.0f, 1},   // 2.0
        {40.0f, 10.0f, 4.0f, 1},   // 2.25
        {20.0f, 10.0f, 4.0f, 3},   // 2.5: end callback, then on-complete
    };
    for (size_t i = 0; i < std::size(timeline); ++i) {
        Step(0.25);
        const Expect& e = timeline[i];
        const float time = 0.25f * static_cast<float>(i + 1);
        EXPECT_FLOAT_EQ(x, e.x) << "x at " << time;
        EXPECT_FLOAT_EQ(y, e.y) << "y at " << time;
        EXPECT_FLOAT_EQ(z, e.z) << "z at " << time;
        EXPECT_EQ(log.size(), e.logSize) << "callbacks at " << time;
    }
    // The appended callback sees 20, so the move that ends at the same moment has already written
    // its final value when the callback runs.
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end sees 20", "complete"}));
    EXPECT_FALSE(s->IsActive());
}

TEST_F(Sequences, ALongUpdateStillPlaysItemsInTimelineOrder) {
    // Three moves of the same value, the last one inserted before the second; one update covers the
    // first two and half of the third.
    driver.SetFrameSeconds(1.25);
    Tween::Sequence()
        ->Append(Move(x, 10.0f, 0.5f))
        ->Insert(1.0f, Move(x, 0.0f, 0.5f))
        ->Insert(0.5f, Move(x, 20.0f, 0.5f))
        ->SetUpdate(true);  // unscaled time is not capped per frame
    Step(1.25);
    // Played in the order they were added, the 0.5 s move would write last and leave x at 20.
    EXPECT_FLOAT_EQ(x, 10.0f);  // 10, then 10 -> 20, then halfway from 20 to 0
}

TEST_F(Sequences, RestartLoopsReplayWithTheStartValuesReadTheFirstTime) {
    x = 1.0f;
    int steps = 0;
    Sequence s = Tween::Sequence()
                     ->Append(Move(x, 9.0f, 0.5f))
                     ->Append(Move(x, 1.0f, 0.5f))
                     ->SetLoops(-1)
                     ->OnStepComplete([&] { ++steps; });
    // The moves read their starts, 1 and 9, during the first loop and reuse them afterwards. That
    // gives 1 to 9 and then 9 to 1 in every later loop.
    const float pattern[] = {5.0f, 9.0f, 5.0f, 1.0f};
    for (int loop = 0; loop < 3; ++loop) {
        for (float expected : pattern) {
            Step(0.25);
            EXPECT_FLOAT_EQ(x, expected) << "loop " << loop;
        }
    }
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(s->IsPlaying());

    // A timeline that does not come back to its start jumps back at each new loop.
    Tween::Sequence()->Append(Move(y, 8.0f, 0.5f))->SetLoops(2);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Step(0.25);
        seen.push_back(y);
    }
    // The update at 0.5 s lands exactly on the loop boundary and shows the start of the next loop,
    // 0, rather than the end of the finished one. The final loop has no successor, so it rests at
    // 8.
    EXPECT_EQ(seen, (std::vector<float>{4, 0, 4, 8}));
}

TEST_F(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    Tween::Sequence()->Append(Move(x, 8.0f, 0.5f))->Append(Move(y, 8.0f, 0.5f))->SetLoops(2, LoopType::Yoyo);
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 8; ++i) {
        Step(0.25);
        seen.emplace_back(x, y);
    }
    const std::vector<std::pair<float, float>> expected = {{4, 0}, {8, 0}, {8, 4}, {8, 8},
                                                           {8, 4}, {8, 0}, {4, 0}, {0, 0}};
    // On the way back the y move is undone before the x move, the reverse of the forward order.
    // The turning point at 1 s shows both at their ends.
    EXPECT_EQ(seen, expected);
}

TEST_F(Sequences, AYoyoLoopRunsNestedSequencesBackwardsToo) {
    struct Case {
        const char* name;
        bool innerLoops;
        std::vector<float> expected;  // every quarter second over two outer loops
    };
    // Both inner sequences last one second. In the looped case, 0.5 s shows 0 going forwards,
    // where the second loop begins, but 4 coming back, where the first loop is entered from its
    // end.
    const Case cases[] = {
        {"two steps", false, {2, 4, 6, 8, 6, 4, 2, 0}},
        {"one step looped twice", true, {2, 0, 2, 4, 2, 4, 2, 0}},
    };
    for (const Case& c : cases) {
        x = 0.0f;
        Sequence inner = Tween::Sequence()->Append(Move(x, 4.0f, 0.5f));
        if (c.innerLoops) {
            inner->SetLoops(2);
        } else {
            inner->Append(Move(x, 8.0f, 0.5f));
        }
        Tween::Sequence()->Append(inner)->SetLoops(2, LoopType::Yoyo);
        std::vector<float> seen;
        for (int i = 0; i < 8; ++i) {
            Step(0.25);
            seen.push_back(x);
        }
        EXPECT_EQ(seen, c.expected) << c.name;
    }
}

TEST_F(Sequences, ASequenceEaseReshapesItsWholeTimeline) {
    // The ease bends the sequence's clock, not the move: at half time InQuad gives 0.5^2 = 0.25,
    // so the linear move stands at a quarter of its way, 2.5.
    Sequence s = Tween::Sequence()->Append(Move(x, 10.0f, 1.0f))->SetEase(Ease::InQuad);
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(Sequences, ANestedLoopingSequencePlaysAllItsLoopsInPlace) {
    // A slide, then a flash in and out played twice, then a pause: 0.5 + 2 x 0.5 + 0.5.
    driver.SetFrameSeconds(0.125);
    float alpha = 0.0f;
    bool hidden = false;
    Sequence flash =
        Tween::Sequence()->Append(Move(alpha, 1.0f, 0.25f))->Append(Move(alpha, 0.0f, 0.25f))->SetLoops(2);
    Sequence banner =
        Tween::Sequence()->Append(Move(x, 10.0f, 0.5f))->Append(flash)->AppendInterval(0.5f)->OnComplete([&] {
            hidden = true;
        });
    EXPECT_FLOAT_EQ(banner->Duration(), 2.0f);
    std::vector<float> alphas;
    for (int i = 0; i < 12; ++i) {
        Step(0.125);
        alphas.push_back(alpha);
    }
    // From 0.125 s to 1.5 s.
    const std::vector<float> expected = {0, 0, 0, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0};
    EXPECT_EQ(alphas, expected);
    EXPECT_FLOAT_EQ(x, 10.0f);
    // This brings the time to 1.875 s, still inside the closing pause. The completion callback has
    // to wait for that pause, so it comes with the next update, at 2 s.
    Step(0.375);
    EXPECT_FALSE(hidden);
    Step(0.125);
    EXPECT_TRUE(hidden);
}

TEST_F(Sequences, CallbacksFireOncePerPassIncludingAtTimeZero) {
    Tween::Sequence()
        ->InsertCallback(0.0f, [this] { log.push_back("start"); })
        ->Append(Move(x, 1.0f, 0.5f))
        ->AppendCallback([this] { log.push_back("end"); })
        ->SetLoops(2);
    Step(0.25);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    // These 0.75 s finish the first pass at 0.5 s and run the whole second one. The callback at
    // time 0 must fire again when the timeline wraps, and the end callback must not be lost on the
    // boundary.
    Step(0.75);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(Sequences, KillByTargetAndIdMatchesRootsOnly) {
    GameObject* label = GameObject::Create("Label");
    Tween inner = Move(x, 10.0f, 1.0f)->SetId("moneyValue");
    Sequence s = Tween::Sequence()->Append(inner)->SetTarget(label);
    Tween loose = Move(y, 10.0f, 1.0f)->SetId("moneyValue");
    // The inner tween carries the same id, but it belongs to a sequence and is neither killed nor
    // counted. Ending it alone would leave a hole in the sequence's timeline.
    EXPECT_EQ(Tween::Kill("moneyValue"), 1) << "only the root tween with that id";
    EXPECT_FALSE(loose->IsActive());
    EXPECT_TRUE(s->IsActive());
    EXPECT_TRUE(inner->IsActive());
    EXPECT_EQ(Tween::Kill(label), 1);
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(inner->IsActive()) << "killing a sequence kills what it holds";
    Step(0.5);
    // Everything was killed before the first update, so neither field has been written.
    EXPECT_EQ(x + y, 0.0f);
}

// A sequence made before the tween it holds and killed in the same frame: recycling it once must not
// hand its item's slot out twice, or two later tweens would share one slot.
TEST_F(Sequences, ASequenceKilledWithAnItemMadeAfterItFreesEachSlotOnce) {
    LogCapture capture;
    Sequence first = Tween::Sequence();
    first->Append(Move(x, 10.0f, 1.0f));
    first->Kill();
    Step(0.25);  // the step recycles both
    Sequence second = Tween::Sequence()->Append(Move(y, 4.0f, 1.0f))->Append(Move(z, 2.0f, 1.0f));
    // This tween runs without its handle being used. It is made last so that it would pick up a
    // slot that had been freed twice.
    [[maybe_unused]] Tween loose = Move(x, 1.0f, 1.0f);
    EXPECT_EQ(capture.Count("Sequence.Append: a sequence cannot hold itself"), 0);
    // Three tweens reaching three different end values shows that none of them shares its state
    // with another.
    Step(2.0);
    EXPECT_FLOAT_EQ(y, 4.0f);
    EXPECT_FLOAT_EQ(z, 2.0f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(second->IsActive());
}

TEST_F(Sequences, CompleteAndKillTrueFinishEveryItem) {
    for (bool viaKill : {false, true}) {
        x = y = 0.0f;
        log.clear();
        Sequence s = Tween::Sequence()
                         ->Append(Move(x, 3.0f, 1.0f)->OnComplete([this] { log.push_back("x done"); }))
                         ->Append(Move(y, 4.0f, 1.0f))
                         ->AppendCallback([this] { log.push_back("callback"); })
                         ->OnComplete([this] { log.push_back("complete"); })
                         ->OnKill([this] { log.push_back("kill"); });
        // At this point the x move is a quarter done and the y move has not begun, so finishing
        // has to cover both a running item and one not yet reached.
        Step(0.25);
        if (viaKill) {
            s->Kill(true);
        } else {
            s->Complete();
        }
        EXPECT_FLOAT_EQ(x, 3.0f);
        EXPECT_FLOAT_EQ(y, 4.0f);
        // The order is the same for both routes: the item's own completion, the timeline callback,
        // the sequence's completion, then the kill. Complete also ends in a kill here, as the last
        // entry shows.
        EXPECT_EQ(log, (std::vector<std::string>{"x done", "callback", "complete", "kill"}));
        EXPECT_FALSE(s->IsActive());
    }
}

TEST_F(Sequences, ItemsInsideFollowTheSequenceNotTheirOwnControls) {
    LogCapture capture;
    Tween inner = Move(x, 10.0f, 1.0f);
    Sequence s = Tween::Sequence()->Append(inner);
    inner->Kill();
    inner->Pause();
    EXPECT_EQ(capture.Count(
                  "Tween.Kill: the tween is inside a sequence and follows it; control the sequence instead"),
              1);
    EXPECT_EQ(capture.Count(
                  "Tween.Pause: the tween is inside a sequence and follows it; control the sequence instead"),
              1);
    // Reaching the halfway value of 5 shows that the refused Kill and Pause had no effect on the
    // inner tween.
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 5.0f);
    s->Pause();
    Step(0.25);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // The inner tween reports the state of its sequence, which is now paused.
    EXPECT_FALSE(inner->IsPlaying());
}

TEST_F(Sequences, BuildingMistakesAreRefusedWithAMessage) {
    LogCapture capture;
    Tween owned = Move(x, 1.0f, 1.0f);
    Sequence first = Tween::Sequence()->Append(owned);
    // This append is refused, so second stays empty. The following checks depend on that.
    Sequence second = Tween::Sequence()->Append(owned);
    EXPECT_TRUE(capture.Contains("Sequence.Append: the tween already belongs to a sequence"));
    second->Append(second);
    EXPECT_TRUE(capture.Contains("Sequence.Append: a sequence cannot hold itself"));

    Tween dead = Move(y, 1.0f, 1.0f);
    dead->Kill();
    second->Join(dead);
    EXPECT_TRUE(capture.Contains("Sequence.Join: the tween is not active (killed, finished or never made)"));
    second->AppendInterval(-1.0f);
    EXPECT_TRUE(
        capture.Contains("Sequence.AppendInterval: the time must be a finite number of seconds >= 0"));
    // Second was given a taken tween, itself, a dead tween and a negative interval. A length of 0
    // shows that none of them left a trace on the timeline.
    EXPECT_FLOAT_EQ(second->Duration(), 0.0f);

    Tween playing = Move(z, 1.0f, 1.0f);
    Step(0.25);
    // The Step above started both the sequence and the loose tween, so either would be a reason to
    // refuse. The message names the sequence. The fresh sequence below then isolates the tween as
    // the reason.
    first->Append(playing);
    EXPECT_TRUE(capture.Contains("Sequence.Append: the sequence has already started; build it first"));
    Sequence fresh = Tween::Sequence();
    fresh->Append(playing);
    EXPECT_TRUE(capture.Contains("Sequence.Append: the tween has already started playing on its own"));

    Sequence endless = Tween::Sequence()->Append(Move(y, 2.0f, 0.5f)->SetLoops(-1));
    EXPECT_TRUE(capture.Contains("Sequence.Append: endless loops inside a sequence play once"));
    // Unlike the mistakes above, this item is accepted, but it is cut down to a single 0.5 s loop.
    // An endless item would leave the sequence without a finite length.
    EXPECT_FLOAT_EQ(endless->Duration(), 0.5f);
}

TEST_F(Sequences, AnItemWhoseTargetIsDestroyedStopsWhileTheRestPlaysOn) {
    GameObject* doomed = GameObject::Create("Doomed");
    int doomedCallbacks = 0;
    Tween::Sequence()
        ->Append(Move(x, 10.0f, 1.0f)->SetTarget(doomed)->OnUpdate([&] { ++doomedCallbacks; }))
        ->Join(Move(y, 10.0f, 1.0f));
    Step(0.25);
    Object::DestroyImmediate(doomed);
    Step(0.75);
    // x stays at the value of the one update before its target went, 10 x 0.25. Nothing jumps to
    // the end value, and the joined move still completes.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    EXPECT_EQ(doomedCallbacks, 1);
}

TEST_F(Sequences, PrependPushesTheTimelineLater) {
    // The y move was placed at 0 to 0.5 s. Putting x in front shifts it to 0.5 to 1 s, so y is
    // still 0 at half a second and halfway, at 2, a quarter later.
    Sequence s = Tween::Sequence()->Append(Move(y, 4.0f, 0.5f))->Prepend(Move(x, 4.0f, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(y, 2.0f);
}

}  // namespace
}  // namespace engine
