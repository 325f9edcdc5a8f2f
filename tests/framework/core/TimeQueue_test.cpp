/*
 * Drives the queue of time-scale requests and checks the global time scale and audio pause flag
 * that it leaves behind. Requests sit in the static TimeQueue::timeChanges, duplicates included;
 * the highest-ranking type held sets the scale, and with none held it is 1. Two tests call the
 * queue directly, and two go through TimeChanger components, which hold a request while they are
 * enabled.
 */
#include "framework/core/TimeQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "framework/core/TimeChanger.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

using Type = TimeQueue::TimeType;

// One step of a scenario: a call to AddChange or RemoveChange, chosen by add, and the state it
// must leave.
struct Change {
    bool add;
    Type type;
    float scale;  // expected afterwards
    bool audioPaused;
};

struct Scenario {
    const char* name;
    std::vector<Change> changes;
};

class TimeQueueTest : public testing::FrameworkTest {};

TEST_F(TimeQueueTest, TheHighestPriorityRequestSetsTheTimeScale) {
    // The ladder adds the types from the lowest rank to the highest and removes them from the top,
    // so each removal uncovers the next lower request: 0.3, then 0.5, then 2, then 1. StopAll and
    // Pause both give 0, but StopAll pauses the audio as well.
    const Scenario scenarios[] = {
        {"stop all over slow motion",
         {{true, Type::StopAll, 0.0f, true},
          {true, Type::GameSlow, 0.0f, true},
          {false, Type::StopAll, 0.5f, false}}},
        {"slow pause over fast", {{true, Type::Fast, 2.0f, false}, {true, Type::PauseSlow, 0.3f, false}}},
        {"requests are counted",
         {{true, Type::Pause, 0.0f, false},
          {true, Type::Pause, 0.0f, false},
          {false, Type::Pause, 0.0f, false},
          {false, Type::Pause, 1.0f, false}}},
        {"removing what is not held",
         {{false, Type::Fast, 1.0f, false}, {false, Type::StopAll, 1.0f, false}}},
        {"the whole ladder",
         {{true, Type::Fast, 2.0f, false},
          {true, Type::GameSlow, 0.5f, false},
          {true, Type::PauseSlow, 0.3f, false},
          {true, Type::Pause, 0.0f, false},
          {true, Type::StopAll, 0.0f, true},
          {false, Type::StopAll, 0.0f, false},
          {false, Type::Pause, 0.3f, false},
          {false, Type::PauseSlow, 0.5f, false},
          {false, Type::GameSlow, 2.0f, false},
          {false, Type::Fast, 1.0f, false}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // Clearing the list does not touch the scale, which would still be 0.3 after "slow pause
        // over fast". Removing a request that is not held makes the queue work out its state again
        // from the empty list.
        TimeQueue::timeChanges.clear();
        TimeQueue::RemoveChange(Type::Fast);  // back to no request
        for (size_t i = 0; i < scenario.changes.size(); ++i) {
            const Change& change = scenario.changes[i];
            SCOPED_TRACE("change " + std::to_string(i));
            change.add ? TimeQueue::AddChange(change.type) : TimeQueue::RemoveChange(change.type);
            EXPECT_FLOAT_EQ(engine::Time::timeScale, change.scale);
            EXPECT_EQ(engine::AudioListener::pause(), change.audioPaused);
        }
    }
}

TEST_F(TimeQueueTest, TheNextUpdateOverridesATimeScaleSetDirectly) {
    TimeQueue::AddChange(Type::GameSlow);
    engine::Time::timeScale = 0.0f;  // a pop-up window pausing the game by itself
    // Fast ranks below GameSlow, so the winner stays the same. The scale returns to 0.5 because
    // the queue writes it on every update, not just when the winner changes.
    TimeQueue::AddChange(Type::Fast);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
}

TEST_F(TimeQueueTest, ATimeChangerHoldsOneRequestWhileItIsEnabled) {
    auto* changer = engine::GameObject::Create("Pause")->AddComponent<TimeChanger>();  // enabled: Pause
    auto* other = engine::GameObject::Create("Other")->AddComponent<TimeChanger>();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);

    changer->Enable();
    EXPECT_EQ(TimeQueue::timeChanges.size(), 2u) << "enabling twice holds one request";

    // Both changers asked for Pause, so two equal requests are held and releasing one keeps the
    // scale at 0.
    other->SetEnabled(false);
    EXPECT_FALSE(other->holdsRequest());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f) << "the other request still pauses";
    changer->Disable();
    // The first call removed the last request; a repeated one must find nothing to give back.
    changer->Disable();
    EXPECT_TRUE(TimeQueue::timeChanges.empty());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);

    other->SetEnabled(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    engine::Object::DestroyImmediate(other->gameObject());
    EXPECT_TRUE(TimeQueue::timeChanges.empty()) << "a destroyed changer gives its request back";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(TimeQueueTest, AStopAllChangerPausesTheAudioUntilItIsDisabled) {
    engine::GameObject* go = engine::GameObject::Create("Stop");
    // Adding the component to an active object would enable it at once with the default Pause
    // type. The object stays inactive until _timeType is set, so that the request made on enabling
    // is StopAll.
    go->SetActive(false);
    auto* changer = go->AddComponent<TimeChanger>();
    changer->_timeType = Type::StopAll;
    go->SetActive(true);
    EXPECT_TRUE(engine::AudioListener::pause());
    go->SetActive(false);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace Fenn
