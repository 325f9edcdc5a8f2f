/*
 * Checks when a ParticleEffect counts as playing and what its time reads, using effects that carry
 * nothing but timing settings. A test gets an inactive object from MakeEffect, adjusts its flags,
 * activates it and then moves the clock with Step, whose argument is in real seconds. Activation,
 * duration, looping, the chosen clock and the manual calls each change the playing state in turn.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

class ParticleEffects : public testing::EngineTest {
protected:
    // An effect object built inactive, the way templates hold their death and hit effects.
    ParticleEffect* MakeEffect(float duration, bool loop = false, bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Effect");
        // Deactivating before the component is added lets the fields be set first, so the first
        // activation already sees the wanted duration and playOnAwake.
        go->SetActive(false);
        auto* effect = go->AddComponent<ParticleEffect>();
        effect->duration = duration;
        effect->loop = loop;
        effect->playOnAwake = playOnAwake;
        return effect;
    }
};

TEST_F(ParticleEffects, PlaysOnActivationAndStopsAfterItsDuration) {
    ParticleEffect* effect = MakeEffect(1.0f);
    EXPECT_FALSE(effect->isPlaying());
    effect->gameObject()->SetActive(true);
    EXPECT_TRUE(effect->isPlaying());
    Step(0.9);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->time(), 0.9f, 0.02f);
    Step(0.2);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->isStopped());
    // A finished effect keeps its end time, while Stop puts the time back to 0.
    EXPECT_FLOAT_EQ(effect->time(), 1.0f);

    // Showing it again plays it again.
    effect->gameObject()->SetActive(false);
    effect->gameObject()->SetActive(true);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->playCount(), 2u);
    effect->gameObject()->SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleEffects, RunsOnTheGameClockOrOnRealTime) {
    struct Case {
        bool unscaled;
        bool playingAfterPause;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.unscaled ? "real time" : "game clock");
        ParticleEffect* effect = MakeEffect(0.5f);
        effect->useUnscaledTime = c.unscaled;
        effect->gameObject()->SetActive(true);
        // On the game clock the pause adds nothing, then 0.9 * 0.5 = 0.45 s stays under 0.5 and
        // the last step brings 0.55. In real time the effect already ends during the paused
        // second.
        Time::timeScale = 0.0f;  // a pop-up pauses the game
        Step(1.0);
        EXPECT_EQ(effect->isPlaying(), c.playingAfterPause);
        Time::timeScale = 0.5f;
        Step(0.9);  // 0.45 s of game time
        EXPECT_EQ(effect->isPlaying(), c.playingAfterPause);
        Step(0.2);
        EXPECT_FALSE(effect->isPlaying());
        // The time scale is global, so it is put back before the next case starts.
        Time::timeScale = 1.0f;
    }
}

TEST_F(ParticleEffects, LoopingEffectsPlayUntilStopped) {
    ParticleEffect* effect = MakeEffect(0.4f, true);
    effect->gameObject()->SetActive(true);
    Step(1.0);
    EXPECT_TRUE(effect->isPlaying());
    // 1.0 s is two cycles of 0.4 s plus 0.2 s.
    EXPECT_NEAR(effect->time(), 0.2f, 0.02f) << "the time wraps each cycle";
    effect->Stop();
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->time(), 0.0f);
}

TEST_F(ParticleEffects, PlayPauseAndStopByHand) {
    ParticleEffect* effect = MakeEffect(1.0f, false, false);
    effect->Play();  // inactive: nothing to see, nothing plays
    effect->gameObject()->SetActive(true);
    EXPECT_FALSE(effect->isPlaying()) << "playOnAwake is off";
    effect->Play();
    Step(0.5);
    effect->Pause();
    EXPECT_TRUE(effect->isPaused());
    EXPECT_FALSE(effect->isPlaying());
    Step(2.0);
    EXPECT_NEAR(effect->time(), 0.5f, 0.02f);
    effect->Play();  // goes on from the pause
    Step(0.3);
    EXPECT_TRUE(effect->isPlaying());
    Step(0.3);
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();  // finished: starts over
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FLOAT_EQ(effect->time(), 0.0f);
    // Only starts from the beginning count: the call while inactive and the resume after Pause add
    // nothing.
    EXPECT_EQ(effect->playCount(), 2u);

    effect->SetEnabled(false);
    EXPECT_FALSE(effect->isPlaying());
}

}  // namespace
}  // namespace engine
