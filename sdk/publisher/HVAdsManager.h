#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace HV {

class HVAdPanel;
class HVConsentPanel;

// The SDK's simulated ad network. An interstitial is a full-screen panel with a countdown and then a
// close button; a rewarded ad is a panel with a countdown that earns the reward when it runs out, and
// a close button that gives up the reward when pressed before. Countdowns run on the unscaled clock,
// so ads play while the game's time is stopped.
//
// Every completion action given here is called exactly once: when the flow ends, at once when no ad
// can be shown or another ad is already open, or when a scene change takes the SDK along with the ad
// open (a rewarded ad whose countdown had run out then still earns its reward). Only at teardown
// (quit, a process reset: outside any frame) is an open ad's action dropped, since its callers go
// away too.
class HVAdsManager : public engine::Behaviour {
public:
    // Whether the network has an ad to show: Ready plays it; None answers at once with no ad; Fail
    // tries to load for a moment and then ends without one.
    enum class Availability { Ready, None, Fail };
    enum class State { Idle, Delayed, Loading, Showing };
    enum class Kind { Interstitial, Rewarded };

    // The setting; the command line's --ads, when given, replaces it when the manager awakes.
    Availability availability = Availability::Ready;
    float _interstitialSeconds = 5.0f;    // countdown before the interstitial's close button shows
    float _rewardedSeconds = 10.0f;       // countdown a rewarded ad must run to earn its reward
    float _failSeconds = 1.0f;            // how long a failing ad "loads" before it gives up
    float _interstitialInterval = 30.0f;  // the SDK's own pacing between interstitials when not forced

    engine::Ref<HVAdPanel> interstitialPanel;
    engine::Ref<HVAdPanel> rewardedPanel;
    engine::Ref<HVConsentPanel> consentPanel;

    // delay: seconds of unscaled time before the ad shows (-1 or 0: none). force: ignore the pacing.
    void ShowInterstitial(std::function<void()> action, float delay, bool force);
    void ShowRewarded(std::function<void(bool)> action);
    // Opens the privacy and consent panel; the choice is kept in the preference store.
    void DisplayGDPR();

    State state() const { return state_; }
    Kind kind() const { return kind_; }
    // Unscaled seconds left on the open ad's countdown (0 when none is counting).
    float secondsLeft() const { return secondsLeft_; }
    // Grows on every change of state, so a view can refresh only when something changed.
    int changes() const { return changes_; }

    // Parses "ready", "none" or "fail".
    static std::optional<Availability> ParseAvailability(std::string_view text);
    static const char* AvailabilityName(Availability availability);
    // What --ads asked for; a process-state reset clears it.
    static void SetAvailabilityOverride(std::optional<Availability> value) { override_ = value; }
    static std::optional<Availability> availabilityOverride() { return *override_; }
    // Takes "--ads X" or "--ads=X" out of the arguments and sets the override. False, with a message
    // in error, when the value is missing or not ready, none or fail.
    static bool TakeAdsOption(std::vector<std::string>& arguments, std::string& error);

    // Called by the panels' buttons.
    void OnCloseClicked();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin(Kind kind);
    void Tick(float seconds);
    void Finish(bool earned);
    HVAdPanel* PanelOf(Kind kind) const;
    void Changed() { ++changes_; }

    State state_ = State::Idle;
    Kind kind_ = Kind::Interstitial;
    float secondsLeft_ = 0.0f;
    bool countdownDone_ = false;
    int changes_ = 0;
    double lastInterstitialEnd_ = -1.0e9;
    std::function<void()> interstitialAction_;
    std::function<void(bool)> rewardedAction_;

    static inline engine::Static<std::optional<Availability>> override_;
};

}  // namespace HV
