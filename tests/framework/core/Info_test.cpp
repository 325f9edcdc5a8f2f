/*
 * Checks labels that follow a value through an event, and the plainer listener that only
 * subscribes. A component subscribes when enabled and unsubscribes when disabled; a label also
 * refreshes on enabling, so it catches up on changes it missed. The tests change one shared score,
 * then read the label text and the number of listeners on the event. Score and event outlive the
 * fixture, so it resets both around each test.
 */
#include "framework/core/Info.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/EventHandler.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

// State a label follows, the way a controller's value and its notification do.
int score = 0;
engine::Event<> scoreChanged;

// The value is stored before the event fires, because listeners take no argument and read the
// score themselves.
void SetScore(int value) {
    score = value;
    scoreChanged.Invoke();
}

class ScoreInfo : public Info {
public:
    int subscribes = 0;
    int unsubscribes = 0;
    int updates = 0;

protected:
    void Subscribe() override {
        ++subscribes;
        scoreChanged.Add(this, &ScoreInfo::UpdateValue);
    }
    void Unsubscribe() override {
        ++unsubscribes;
        // Removal names the same object and method as the Add above; that pair is what identifies
        // the listener.
        scoreChanged.Remove(this, &ScoreInfo::UpdateValue);
    }
    void UpdateValue() override {
        ++updates;
        // The text is null when the object has no label, a case one test sets up on purpose.
        if (engine::Text* label = text()) label->SetText("Score " + std::to_string(score));
    }
};

class Infos : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reset before the component is added, since adding it already writes the score to the
        // label. The Text is added first for the same reason.
        score = 0;
        scoreChanged.Clear();
        go = engine::GameObject::Create("Score");
        label = go->AddComponent<engine::Text>();
        info = go->AddComponent<ScoreInfo>();
    }
    void TearDown() override {
        // Drops whatever is still subscribed before the base teardown, so the event can't carry a
        // listener into the next test.
        scoreChanged.Clear();
        EngineTest::TearDown();
    }

    engine::GameObject* go = nullptr;
    engine::Text* label = nullptr;
    ScoreInfo* info = nullptr;
};

TEST_F(Infos, ShowsTheStateAtOnceAndFollowsItWhileEnabled) {
    EXPECT_EQ(label->text(), "Score 0") << "refreshed when enabled, before any change";
    SetScore(7);
    EXPECT_EQ(label->text(), "Score 7");
    EXPECT_EQ(scoreChanged.Count(), 1);
}

TEST_F(Infos, StopsFollowingWhenDisabledAndCatchesUpWhenEnabledAgain) {
    // The unary plus turns each lambda into a plain function pointer, giving both list entries the
    // same type. One hides the whole object, the other disables only the component.
    for (auto hide : {+[](engine::GameObject*o, Info*) { o->SetActive(false); },
                      +[](engine::GameObject*, Info*i) { i->SetEnabled(false); }}) {
        hide(go, info);
        // In the first round the score goes from 0 to 5 while the label keeps "Score 0"; enabling
        // shows 5 and the next change 6. The second round carries on from 6.
        SetScore(score + 5);
        EXPECT_EQ(scoreChanged.Count(), 0);
        EXPECT_EQ(label->text(), "Score " + std::to_string(score - 5)) << "hidden labels do not update";

        // Both switches are turned on, whichever of them the round turned off.
        go->SetActive(true);
        info->SetEnabled(true);
        EXPECT_EQ(label->text(), "Score " + std::to_string(score)) << "refreshed on enabling";
        SetScore(score + 1);
        EXPECT_EQ(label->text(), "Score " + std::to_string(score));
        EXPECT_EQ(scoreChanged.Count(), 1) << "subscribed once, not once per enabling";
    }
}

TEST_F(Infos, DisabledThenDestroyedUnsubscribesTwiceHarmlessly) {
    info->SetEnabled(false);
    // Copied now, because the component is gone after the destroy. The single update is the one
    // made on creation.
    const int updates = info->updates;
    engine::Object::Destroy(go);
    Frames(1);
    SetScore(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(scoreChanged.Count(), 0);
}

TEST_F(Infos, OnDestroyUnsubscribesOnceMoreAfterTheDisable) {
    // Watch the calls from outside: the handler lives on after the object is gone.
    int seen = 0;
    class Watcher : public ScoreInfo {
    public:
        int* report = nullptr;
        // The base runs first, so the copied count includes the unsubscribe made on destruction.
        void OnDestroy() override {
            ScoreInfo::OnDestroy();
            *report = unsubscribes;
        }
    };
    engine::GameObject* watchedObject = engine::GameObject::Create("Watched");
    watchedObject->AddComponent<engine::Text>();
    auto* watched = watchedObject->AddComponent<Watcher>();
    // Must be set before the object is destroyed, because OnDestroy writes through this pointer.
    watched->report = &seen;
    engine::Object::Destroy(watched->gameObject());
    Frames(1);
    EXPECT_EQ(seen, 2) << "once on disable, once on destroy";
}

TEST_F(Infos, ALabelMissingFromItsObjectIsReportedOnce) {
    engine::LogCapture log;
    // Enabling and the two score changes each look for the missing label, three times in all, yet
    // one message is expected.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ScoreInfo>();
    SetScore(1);
    SetScore(2);
    EXPECT_EQ(bare->text(), nullptr);
    EXPECT_EQ(log.Count("Info on 'Bare' has no Text on its object."), 1);
}

class ScoreListener : public EventHandler {
public:
    int heard = 0;

protected:
    void Subscribe() override { scoreChanged.Add(this, &ScoreListener::Hear); }
    void Unsubscribe() override { scoreChanged.Remove(this, &ScoreListener::Hear); }

private:
    void Hear() { ++heard; }
};

TEST_F(Infos, AnEventHandlerListensOnlyWhileEnabled) {
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<ScoreListener>();
    SetScore(1);
    listener->SetEnabled(false);
    SetScore(2);
    listener->SetEnabled(true);
    SetScore(3);
    // Scores 1 and 3 are heard, while 2 falls in the disabled stretch. Enabling again doesn't call
    // Hear by itself, unlike a label's refresh.
    EXPECT_EQ(listener->heard, 2);
}

}  // namespace
}  // namespace Fenn
