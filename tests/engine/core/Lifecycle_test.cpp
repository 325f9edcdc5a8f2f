/*
 * Drives behaviours through frames and checks the exact order of their lifecycle calls, from
 * waking to destruction. Small behaviours append "<object>.<hook>" to one shared list; a test
 * creates objects, advances the clock through the EngineTest base and compares the list with what
 * it expects. Take empties the list as it returns it, so a comparison covers only the calls since
 * the last one, and tests drop start-up calls they don't care about the same way. Where order is
 * not the point, tests watch references, the captured log or counters instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

// One list for all recording behaviours, because that is what shows how calls on different objects
// interleave. SetUp empties it between tests.
std::vector<std::string> calls;

// Writes every lifecycle call as "<object>.<hook>".
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Reads the name at the time of the call, so OnDestroy too relies on its game object still
    // being reachable.
    void Note(const char* hook) { calls.push_back(gameObject()->name + "." + hook); }
};

class Lifecycle : public testing::EngineTest {
protected:
    void SetUp() override {
        // Base first, so whatever it prepares, the test starts with an empty list and the fixed
        // step set below.
        EngineTest::SetUp();
        calls.clear();
        Time::fixedDeltaTime = 1.0f;  // keep fixed steps out of the way unless a test wants them
    }
    // Outside a BuildScope, and with no inactive parent, Awake and OnEnable are already in the
    // list when this returns.
    static Recorder* Make(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<Recorder>();
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, ABuildWakesEveryObjectBeforeAnyStartThenStartsBeforeUpdate) {
    {
        // The inner block matters: objects wake when the scope ends, which has to happen before
        // the comparison below it. A gets both Awake and OnEnable before B gets either.
        BuildScope scene;
        Make("A");
        Make("B");
        EXPECT_TRUE(calls.empty()) << "nothing wakes while the build is still setting fields";
    }
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, AddingToAnActiveObjectWakesAtOnceAndStartsInTheNextFrame) {
    Make("A");
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, AnInactiveObjectWakesOnFirstActivationAndADisabledComponentStillAwakes) {
    GameObject* go = GameObject::Create("A");
    // Must come before AddComponent, which would otherwise wake the recorder at once.
    go->SetActive(false);
    auto* recorder = go->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(calls.empty());

    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.Awake"})) << "Awake even though disabled, but no OnEnable";
    Frames(1);
    EXPECT_TRUE(Take().empty()) << "a disabled behaviour neither starts nor updates";

    recorder->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"A.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate"}));
    // No frame runs between these two calls, so both hooks come from SetActive itself.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"A.OnDisable", "A.OnEnable"})) << "Awake and Start happen once only";
}

TEST_F(Lifecycle, ActivityFollowsTheWholeParentChain) {
    Recorder* parent = Make("P");
    Recorder* child = Make("C", parent->transform());
    Take();
    parent->gameObject()->SetActive(false);
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_EQ(Take(), (Calls{"P.OnDisable", "C.OnDisable"}));

    // Logs nothing, since the child is already disabled through its parent; it only changes the
    // child's own flag.
    child->gameObject()->SetActive(false);
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"P.OnEnable"})) << "the child keeps its own inactive flag";
    child->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"C.OnEnable"}));

    // Moving under an inactive parent deactivates too.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // Hidden has no recorder, so the child's OnDisable is the one call to expect.
    child->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Take(), (Calls{"C.OnDisable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableChildFirstThenDestroyParentFirst) {
    Recorder* root = Make("Root");
    Recorder* mid = Make("Mid", root->transform());
    Make("Leaf", mid->transform());
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Ref<Recorder> rootRef = root;
    Ref<GameObject> leafRef = mid->transform()->GetChild(0)->gameObject();
    Frames(1);
    Take();

    Object::Destroy(root->gameObject());
    EXPECT_TRUE(rootRef) << "alive until the end of the frame";
    Frames(1);
    // The doomed tree still gets a full Update and LateUpdate in its last frame. Then OnDisable
    // climbs from Leaf to Root, and after all of those OnDestroy goes down from Root to Leaf.
    EXPECT_EQ(Take(), (Calls{"Root.Update", "Mid.Update", "Leaf.Update", "Root.LateUpdate", "Mid.LateUpdate",
                             "Leaf.LateUpdate", "Leaf.OnDisable", "Mid.OnDisable", "Root.OnDisable",
                             "Root.OnDestroy", "Mid.OnDestroy", "Leaf.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(Lifecycle, DestroyWithADelayWaitsOnTheGameClock) {
    Ref<Recorder> doomed = Make("A");
    Object::Destroy(doomed->gameObject(), 0.5f);
    // Half speed separates the two clocks: after 0.9 s of stepping, a delay counted in real time
    // would already have passed 0.5 s.
    Time::timeScale = 0.5f;
    Step(0.9);
    EXPECT_TRUE(doomed) << "0.45 s of game time";
    // Adds 0.1 s of game time, 0.55 s in all, which passes the 0.5 s delay.
    Step(0.2);
    EXPECT_FALSE(doomed);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Recorder* recorder = Make("A");
    Ref<Recorder> ref = recorder;
    GameObject* go = recorder->gameObject();
    Take();
    Object::Destroy(recorder);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // The component was marked before its first frame, yet it still starts and updates once before
    // it goes.
    EXPECT_EQ(Take(), (Calls{"A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, TheTransformCannotBeDestroyedAlone) {
    LogCapture log;
    GameObject* go = GameObject::Create("A");
    Object::Destroy(go->transform());
    // Gives a deferred destroy its chance to happen; without this frame the check below would
    // prove little.
    Frames(1);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(log.Contains("Can't destroy the Transform of 'A'. Destroy its game object instead."));
}

class Spawner : public Behaviour {
public:
    void Update() override {
        // Creates one object only, in the middle of the Update pass; the pointer doubles as the
        // "already done" flag.
        if (!spawned) spawned = GameObject::Create("Late")->AddComponent<Recorder>();
    }
    Recorder* spawned = nullptr;
};

TEST_F(Lifecycle, ABehaviourCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    GameObject::Create("S")->AddComponent<Spawner>();
    Frames(1);
    // Late wakes inside the frame that creates it but gets no LateUpdate there, although that pass
    // comes after Update.
    EXPECT_EQ(Take(), (Calls{"Late.Awake", "Late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(Lifecycle, AnExceptionInOneUpdateIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GameObject::Create("Bad")->AddComponent<Thrower>();
    Make("Good");
    Take();
    // Two frames show that a behaviour that threw is called again in the next one, hence two log
    // entries.
    Frames(2);
    EXPECT_EQ(log.Count("Exception in Update of 'Bad': boom"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Good.Update"), 2);
}

class Listener : public Behaviour {
public:
    void OnPing() { ++heard; }
    int heard = 0;
};

TEST_F(Lifecycle, NoCallbackReachesADestroyedObject) {
    Event<> ping;
    auto* listener = GameObject::Create("L")->AddComponent<Listener>();
    ping.Add(listener, &Listener::OnPing);
    int lambdaRuns = 0;
    // The lambda uses nothing of the listener; passing the listener as owner is what ends the
    // subscription along with it.
    ping.Add(listener, [&lambdaRuns] { ++lambdaRuns; });
    ping.Invoke();
    EXPECT_EQ(listener->heard, 1);

    Object::Destroy(listener->gameObject());
    Frames(1);
    ping.Invoke();  // would touch freed memory if the handlers had stayed
    EXPECT_EQ(lambdaRuns, 1);
    EXPECT_EQ(ping.Count(), 0);
}

TEST_F(Lifecycle, DestroyImmediateDuringAnInvocationSkipsTheDeadHandlerInTheSnapshot) {
    Event<> ping;
    auto* first = GameObject::Create("First")->AddComponent<Listener>();
    auto* second = GameObject::Create("Second")->AddComponent<Listener>();
    // Runs while Invoke is still going through its handlers, so the second one is dead before its
    // turn comes.
    ping.Add(first, [&] { Object::DestroyImmediate(second->gameObject()); });
    ping.Add(second, &Listener::OnPing);
    ping.Invoke();
    // The handler of the destroyed object is gone and the first one remains.
    EXPECT_EQ(ping.Count(), 1);
}

class Configured : public Behaviour {
public:
    void Awake() override { seenInAwake = speed; }
    float speed = 0.0f;
    // Starts at a value that neither the default speed nor the builder uses, so an Awake that did
    // not run shows up.
    float seenInAwake = -1.0f;
};

TEST_F(Lifecycle, InstantiateWakesTheCopyAfterItsBuilderHasSetEveryField) {
    Prefab prefab("Zombie", [] {
        GameObject* go = GameObject::Create("Zombie");
        // The speed is set after AddComponent returns, so Awake can only see 2.5 if waking waits
        // for the builder to finish.
        go->AddComponent<Configured>()->speed = 2.5f;
        GameObject::Create("Model", go->transform())->AddComponent<Recorder>();
        return go;
    });
    GameObject* parent = GameObject::Create("Pool");
    parent->transform()->SetPosition({10, 0, 0});
    auto* copy = Instantiate<Configured>(prefab, Vector3{1, 2, 3}, Quaternion::identity(), parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->seenInAwake, 2.5f);
    EXPECT_EQ(Take(), (Calls{"Model.Awake", "Model.OnEnable"}));
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The position is in world space: taken as local to Pool, which stands at x = 10, it would
    // read {11, 2, 3}.
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));
}

// Per-frame hooks only some classes have: each call is written as "<object>.<hook>".
class OnlyLate : public Behaviour {
public:
    void LateUpdate() override { calls.push_back(gameObject()->name + ".LateUpdate"); }
};

class FixedAndUpdate : public Behaviour {
public:
    void FixedUpdate() override { calls.push_back(gameObject()->name + ".FixedUpdate"); }
    void Update() override { calls.push_back(gameObject()->name + ".Update"); }
};

class Plain : public Behaviour {};

// Inherits its parent class's Update, which must go on running.
class Inherits : public FixedAndUpdate {};

class SelfDestroying : public Behaviour {
public:
    void Update() override {
        // Logged first, because after DestroyImmediate neither this behaviour nor its object may
        // be used.
        calls.push_back(gameObject()->name + ".Update");
        Object::DestroyImmediate(gameObject());
    }
};

TEST_F(Lifecycle, EachPerFrameHookReachesExactlyTheBehavioursThatHaveItInCreationOrder) {
    driver.SetFrameSeconds(0.02);  // one fixed step a frame
    // Equal to the frame length, so FixedUpdate runs once in each frame instead of being held off
    // by SetUp's one-second step.
    Time::fixedDeltaTime = 0.02f;
    GameObject::Create("P1")->AddComponent<Plain>();
    GameObject::Create("L")->AddComponent<OnlyLate>();
    GameObject::Create("F")->AddComponent<FixedAndUpdate>();
    GameObject::Create("P2")->AddComponent<Plain>();
    GameObject::Create("I")->AddComponent<Inherits>();
    // L is created before F but comes last: each hook has its own pass over the behaviours, and
    // creation order counts only within a pass.
    const Calls everyFrame{"F.FixedUpdate", "I.FixedUpdate", "F.Update", "I.Update", "L.LateUpdate"};
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        EXPECT_EQ(Take(), everyFrame) << "frame " << frame;
    }

    // Gaps left by destroyed behaviours close up without skipping or repeating anyone.
    Object::Destroy(GameObject::Find("F"));
    Object::Destroy(GameObject::Find("P1"));
    // F still runs in this frame, since it is destroyed only at the end, so the calls are thrown
    // away.
    Frames(1);
    Take();
    GameObject::Create("F2")->AddComponent<FixedAndUpdate>();
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        // F2 takes its place after I, the older behaviour, and not the gap that F left.
        EXPECT_EQ(Take(), (Calls{"I.FixedUpdate", "F2.FixedUpdate", "I.Update", "F2.Update", "L.LateUpdate"}));
    }

    // A behaviour switched off for a while is called again once it is back.
    auto* late = GameObject::Find("L")->GetComponent<OnlyLate>();
    late->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"I.FixedUpdate", "F2.FixedUpdate", "I.Update", "F2.Update"}));
    late->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"I.FixedUpdate", "F2.FixedUpdate", "I.Update", "F2.Update", "L.LateUpdate"}));
}

TEST_F(Lifecycle, ABehaviourThatDestroysItselfInUpdateLeavesTheOthersRunning) {
    GameObject::Create("S")->AddComponent<SelfDestroying>();
    Make("A");
    Take();
    Frames(1);
    // A.Start precedes S.Update because starting comes before the Update pass. A follows S in that
    // pass and must not be skipped when S disappears.
    EXPECT_EQ(Take(), (Calls{"A.Start", "S.Update", "A.Update", "A.LateUpdate"}));
    EXPECT_EQ(GameObject::Find("S"), nullptr);
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"A.Update", "A.LateUpdate"}));
}

// Switches the other behaviours on or off from its own Update.
class Switcher : public Behaviour {
public:
    void Update() override {
        calls.push_back(gameObject()->name + ".Update");
        // SetEnabled calls OnEnable or OnDisable at once, so those entries land right after this
        // behaviour's own Update.
        for (Behaviour* target : targets) target->SetEnabled(!target->enabled());
    }
    std::vector<Behaviour*> targets;
};

TEST_F(Lifecycle, ABehaviourSwitchedOnDuringThePassRunsInItOnlyIfItComesLater) {
    Recorder* before = Make("Before");
    auto* switcher = GameObject::Create("S")->AddComponent<Switcher>();
    Recorder* after = Make("After");
    Frames(1);  // all started
    before->SetEnabled(false);
    after->SetEnabled(false);
    Take();
    // Set only after the first frame, which therefore switched nothing; both targets are off at
    // this point.
    switcher->targets = {before, after};
    Frames(1);
    // The pass has gone by Before when S switches it on, so it gets only LateUpdate; After is
    // still to come and gets both.
    EXPECT_EQ(Take(), (Calls{"S.Update", "Before.OnEnable", "After.OnEnable", "After.Update", "Before.LateUpdate",
                             "After.LateUpdate"}));
    Frames(1);  // and off again: the one after is skipped at once
    // Before has already updated when S switches it off, while After loses its turn; neither
    // reaches LateUpdate.
    EXPECT_EQ(Take(), (Calls{"Before.Update", "S.Update", "Before.OnDisable", "After.OnDisable"}));
}

}  // namespace
}  // namespace engine
