/*
 * Plays rewarded and interstitial ads on a stepped clock and checks that a request is answered
 * exactly once, whether the ad is watched, closed early, refused, fails to load or is cut off by a
 * scene change. Requests go in through ads(), Step and Frames move time, and Calls records the
 * answers as strings in the order they arrive. Press insists that a button is visible, while a
 * bare Click serves for taps that must change nothing. Teardown outside a frame is the exception
 * to the single answer: there the action is dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/sdk/publisher/SdkFixture.h"

namespace HV::testing {
namespace {

using engine::Time;
using Seen = std::vector<std::string>;

// Asks for the scene change from inside its own Update, so an SDK that belongs to the old scene is
// taken down by a running game and still answers its open ad. Destroying the SDK outside a frame
// drops the answer instead.
class LoadsNextScene : public engine::Behaviour {
public:
    void Update() override { engine::SceneManager::LoadScene(1); }
};

using HVRewarded = SdkTest;

TEST_F(HVRewarded, WatchedToTheEndOnTheUnscaledClockEarnsTheRewardOnce) {
    Time::timeScale = 0.0f;  // the game stops while the ad plays; the ad must not
    Calls calls;
    ads().ShowRewarded(calls.Rewarded());
    ASSERT_TRUE(Shown(rewarded().panel));
    EXPECT_EQ(rewarded().countdown->text(), "Reward in 10 s");
    Step(4.5);
    // The label rounds up: 4.5 s into a 10 s countdown leaves 5.5 s, shown as 6. The next step
    // brings the total to 10.1 s, just past the end.
    EXPECT_EQ(rewarded().countdown->text(), "Reward in 6 s");
    Step(5.6);
    EXPECT_EQ(rewarded().countdown->text(), "Reward earned!");
    EXPECT_TRUE(calls.seen.empty()) << "the reward is given when the player leaves the ad";

    Press(rewarded().closeButton);
    EXPECT_EQ(calls.seen, Seen{"reward"});
    EXPECT_FALSE(Shown(rewarded().panel));
    // A second tap on the same spot, and another after the panel is long gone, change nothing.
    Click(rewarded().closeButton);
    Step(20.0);
    Click(rewarded().closeButton);
    EXPECT_EQ(calls.seen, Seen{"reward"});
}

TEST_F(HVRewarded, ClosedDuringTheCountdownGivesNoRewardAndNothingLater) {
    Calls calls;
    ads().ShowRewarded(calls.Rewarded());
    Step(3.0);
    EXPECT_EQ(rewarded().closeLabel->text(), "Close (no reward)");
    Press(rewarded().closeButton);
    EXPECT_EQ(calls.seen, Seen{"no reward"});
    Step(15.0);  // the countdown that was cut short never finishes into a reward
    Click(rewarded().closeButton);
    EXPECT_EQ(calls.seen, Seen{"no reward"});
    EXPECT_EQ(ads().state(), HVAdsManager::State::Idle);
}

TEST_F(HVRewarded, AnActionMayAskForTheNextAdAtOnce) {
    Calls calls;
    // The answer calls back into the manager, so the first ad must be fully closed before its
    // action runs. Otherwise the nested request would be refused as a second ad and answered at
    // once, and two entries would be seen before the second Press.
    ads().ShowRewarded([&](bool earned) {
        calls.seen.push_back(earned ? "reward" : "no reward");
        ads().ShowRewarded(calls.Rewarded());
    });
    Press(rewarded().closeButton);
    EXPECT_EQ(calls.seen, Seen{"no reward"});
    EXPECT_TRUE(Shown(rewarded().panel)) << "the second ad opens";
    Press(rewarded().closeButton);
    EXPECT_EQ(calls.seen, (Seen{"no reward", "no reward"}));
}

using HVInterstitial = SdkTest;

TEST_F(HVInterstitial, ItsCloseButtonShowsOnlyAfterTheCountdownEvenAtTimeScaleZero) {
    Time::timeScale = 0.0f;
    Calls calls;
    // A negative delay opens the ad without waiting, and true forces it past the pacing between
    // ads.
    ads().ShowInterstitial(calls.Interstitial(), -1.0f, true);
    ASSERT_TRUE(Shown(interstitial().panel));
    EXPECT_FALSE(Shown(interstitial().closeButton));
    // Tapping where the close button will be, during the countdown, does nothing.
    TapAt({270.0f, 960.0f * 0.3f});
    // The countdown ends between 4.8 s and 5.1 s of watching. At 4.8 s the fraction of a second
    // that is left is rounded up to 1, and 0.3 s later the button is there.
    Step(4.8);
    EXPECT_EQ(interstitial().countdown->text(), "Close in 1 s");
    EXPECT_TRUE(calls.seen.empty());
    Step(0.3);
    Press(interstitial().closeButton);
    EXPECT_EQ(calls.seen, Seen{"done"});
    Click(interstitial().closeButton);
    EXPECT_EQ(calls.seen, Seen{"done"});
}

TEST_F(HVInterstitial, WaitsItsDelayAndOnlyAForcedOneIgnoresThePacing) {
    Calls calls;
    ads().ShowInterstitial(calls.Interstitial(), 2.0f, true);
    // 1.9 s falls just short of the 2 s delay and 2.1 s just past it. The countdown starts only
    // when the panel opens, so another 5.1 s are needed before the close button can be pressed.
    Step(1.9);
    EXPECT_FALSE(Shown(interstitial().panel));
    Step(0.2);
    EXPECT_TRUE(Shown(interstitial().panel));
    Step(5.1);
    Press(interstitial().closeButton);
    ASSERT_EQ(calls.seen, Seen{"done"});

    ads().ShowInterstitial(calls.Interstitial(), -1.0f, false);  // too soon after the last one
    // A request held back by the pacing is still answered, inside the call, so a caller that waits
    // for the answer can go on.
    EXPECT_EQ(calls.seen, (Seen{"done", "done"}));
    EXPECT_FALSE(Shown(interstitial().panel));
    ads().ShowInterstitial(calls.Interstitial(), -1.0f, true);
    EXPECT_TRUE(Shown(interstitial().panel));
    // Still two: the forced ad is open, and its own answer is due when it closes.
    EXPECT_EQ(calls.seen.size(), 2u);
}

TEST_F(HVInterstitial, ADelayedOneEndsOnceWhenTheNetworkHasNoAdByThen) {
    Calls calls;
    ads().ShowInterstitial(calls.Interstitial(), 1.0f, true);
    // Changed while the delay is running, so the ad has to be checked again when the delay ends
    // and not only at the request.
    ads().availability = HVAdsManager::Availability::None;
    Step(1.1);
    EXPECT_EQ(calls.seen, Seen{"done"});
    EXPECT_FALSE(Shown(interstitial().panel));
    EXPECT_EQ(ads().state(), HVAdsManager::State::Idle);
}

using HVAds = SdkTest;

// What each ad state does to both kinds of request: answered at once, or after a moment of loading.
TEST_F(HVAds, EveryAvailabilityEndsEachRequestExactlyOnce) {
    struct Case {
        HVAdsManager::Availability availability;
        // None is answered inside the request and opens no panel. Fail opens the panel with a
        // loading text first and ends within 1.1 s.
        bool panelWhileWaiting;
    };
    for (const Case c :
         {Case{HVAdsManager::Availability::None, false}, Case{HVAdsManager::Availability::Fail, true}}) {
        SCOPED_TRACE(HVAdsManager::AvailabilityName(c.availability));
        ads().availability = c.availability;
        Calls calls;
        ads().ShowRewarded(calls.Rewarded());
        EXPECT_EQ(Shown(rewarded().panel), c.panelWhileWaiting);
        if (c.panelWhileWaiting) {
            EXPECT_EQ(rewarded().countdown->text(), "Loading the ad...");
            EXPECT_FALSE(Shown(rewarded().closeButton));
            EXPECT_TRUE(calls.seen.empty());
        }
        Step(1.1);
        EXPECT_EQ(calls.seen, Seen{"no reward"});
        ads().ShowInterstitial(calls.Interstitial(), -1.0f, true);
        Step(1.1);
        EXPECT_EQ(calls.seen, (Seen{"no reward", "done"}));
        EXPECT_FALSE(Shown(rewarded().panel));
        EXPECT_FALSE(Shown(interstitial().panel));
        // Time enough for a countdown or load that was left running to show up as a third answer.
        Step(30.0);
        EXPECT_EQ(calls.seen.size(), 2u);
    }
}

TEST_F(HVAds, ARequestWhileAnAdIsOpenIsAnsweredAtOnceAndTheOpenOneStillEndsOnce) {
    Calls first;
    Calls second;
    ads().ShowRewarded(first.Rewarded());
    ads().ShowRewarded(second.Rewarded());
    ads().ShowInterstitial(second.Interstitial(), -1.0f, true);
    // Both refusals are answered before any time passes, in the order they were asked. An
    // interstitial that was not shown still answers "done", since its action carries no result.
    EXPECT_EQ(second.seen, (Seen{"no reward", "done"}));
    Step(10.1);
    Press(rewarded().closeButton);
    EXPECT_EQ(first.seen, Seen{"reward"});
    EXPECT_EQ(second.seen.size(), 2u);
}

TEST_F(HVAds, AnAdOpenAcrossASceneChangeCarriesOnAndEndsOnce) {
    engine::SceneManager::Register(1, "Next", [] { engine::GameObject::Create("Level"); });
    Calls calls;
    ads().ShowRewarded(calls.Rewarded());
    Step(5.0);
    engine::SceneManager::LoadScene(1);
    Frames(1);
    ASSERT_TRUE(HVManager::instance) << "the SDK outlives the scenes";
    ASSERT_TRUE(Shown(rewarded().panel));
    // 5.0 s before the change and 5.1 s after it pass the 10 s countdown only if the new scene did
    // not start it again.
    Step(5.1);
    Press(rewarded().closeButton);
    EXPECT_EQ(calls.seen, Seen{"reward"});
}

TEST_F(HVAds, AnAdWhoseSdkGoesWithTheSceneEndsOnceWithoutAReward) {
    engine::SceneManager::Register(1, "Next", [] { engine::GameObject::Create("Level"); });
    // The fixture's SDK would survive the scene change, so it makes way for one parented to a
    // scene object.
    engine::Object::DestroyImmediate(manager->gameObject());
    engine::GameObject* holder = engine::GameObject::Create("SceneObject");
    manager = BuildPublisherSdk(holder->transform());  // under a scene object: it goes with the scene
    Frames(1);
    Calls calls;
    ads().ShowRewarded(calls.Rewarded());
    ads().ShowInterstitial(calls.Interstitial(), -1.0f, true);  // refused: one ad at a time
    Step(2.0);
    engine::LogCapture log;
    holder->AddComponent<LoadsNextScene>();  // the game changes scenes from inside a frame
    // The first frame runs the Update that asks for the change; the second leaves room for the old
    // scene to be taken down.
    Frames(2);
    // The refused interstitial was answered at its request, so it comes first; the rewarded ad is
    // answered only when the SDK goes.
    EXPECT_EQ(calls.seen, (Seen{"done", "no reward"}));
    EXPECT_FALSE(HVManager::instance);
    EXPECT_TRUE(log.Contains("HV SDK: The SDK closed with an ad open; the ad ends without a reward."));
    Step(20.0);
    EXPECT_EQ(calls.seen.size(), 2u);
}

TEST_F(HVAds, ARewardedAdWatchedToTheEndWhenItsSdkGoesWithTheSceneGivesTheReward) {
    engine::SceneManager::Register(1, "Next", [] { engine::GameObject::Create("Level"); });
    engine::Object::DestroyImmediate(manager->gameObject());
    engine::GameObject* holder = engine::GameObject::Create("SceneObject");
    manager = BuildPublisherSdk(holder->transform());
    Frames(1);
    Calls calls;
    ads().ShowRewarded(calls.Rewarded());
    // Past the 10 s countdown the reward is earned but not yet handed over, as that normally
    // happens on Close. Losing the SDK now must still give it, unlike the ad cut off at about 2 s
    // in the test above.
    Step(10.5);
    ASSERT_EQ(rewarded().countdown->text(), "Reward earned!");
    holder->AddComponent<LoadsNextScene>();  // the player never pressed Close
    Frames(2);
    EXPECT_EQ(calls.seen, Seen{"reward"});
    EXPECT_FALSE(HVManager::instance);
}

TEST(HVAdsOption, TakesItsValueAndLeavesTheOtherArguments) {
    struct Case {
        std::vector<std::string> arguments;
        bool ok;
        // What remains after the call. A refused option is removed as well: "--ads maybe" leaves
        // nothing.
        std::vector<std::string> left;
        std::optional<HVAdsManager::Availability> chosen;
    };
    using A = HVAdsManager::Availability;
    const std::vector<Case> cases{
        {{"--frames", "3", "--ads", "none", "--x"}, true, {"--frames", "3", "--x"}, A::None},
        {{"--ads=fail"}, true, {}, A::Fail},
        {{"--ads", "ready"}, true, {}, A::Ready},
        {{"--frames", "3"}, true, {"--frames", "3"}, std::nullopt},
        {{"--ads", "maybe"}, false, {}, std::nullopt},
        {{"--ads"}, false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The override outlives each row. Without the reset, the row with only "--frames 3" would
        // find Ready from the row before it and could not show that an absent option sets nothing.
        HVAdsManager::SetAvailabilityOverride(std::nullopt);
        std::vector<std::string> arguments = c.arguments;
        std::string error;
        EXPECT_EQ(HVAdsManager::TakeAdsOption(arguments, error), c.ok) << c.arguments.back();
        EXPECT_EQ(arguments, c.left);
        EXPECT_EQ(HVAdsManager::availabilityOverride(), c.chosen);
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
    HVAdsManager::SetAvailabilityOverride(std::nullopt);
}

TEST_F(HVAds, AnAdOpenAtTeardownDropsItsActionSinceItsCallerGoesToo) {
    // Held on the heap so that it can be destroyed before the test ends, like a caller that goes
    // away at quit. The action keeps a raw pointer to it, so running the action after the reset
    // would touch freed memory.
    auto calls = std::make_unique<Calls>();
    ads().ShowRewarded(calls->Rewarded());
    engine::LogCapture log;
    engine::Object::DestroyImmediate(manager->gameObject());  // outside a frame, as at quit
    EXPECT_TRUE(calls->seen.empty());
    calls.reset();
    EXPECT_TRUE(
        log.Contains("HV SDK: The SDK closed with an ad open at teardown; its completion is dropped."));
}

TEST_F(HVAds, TheCommandLineChoiceReplacesTheSettingWhenTheSdkStarts) {
    engine::Object::DestroyImmediate(manager->gameObject());
    std::vector<std::string> arguments{"--ads", "none"};
    std::string error;
    ASSERT_TRUE(HVAdsManager::TakeAdsOption(arguments, error));
    // The override has to be in place before this build. No frame runs between the build and the
    // request, so the setting must already be replaced when the build returns.
    manager = BuildPublisherSdk();
    Calls calls;
    ads().ShowRewarded(calls.Rewarded());
    EXPECT_EQ(calls.seen, Seen{"no reward"});
}

}  // namespace
}  // namespace HV::testing
