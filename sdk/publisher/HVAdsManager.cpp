/*
 * Runs one ad at a time through a small state machine. A Show call either answers its action at
 * once, when the ad cannot run, or stores it and moves from Idle to Delayed, Loading or Showing.
 * Update feeds unscaled time to Tick, which ends the delay, the failed load or the countdown; a
 * shown ad then waits for a click on close. Finish is the way back to Idle that hides the panel
 * and runs the stored action, while a teardown outside a frame drops it.
 */
#include "sdk/publisher/HVAdsManager.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "sdk/detail/TakeOption.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVConsentPanel.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {
namespace {

constexpr std::string_view kOption = "--ads";

// Unscaled, so the gap between interstitials does not depend on the game's time scale.
double Now() { return engine::Time::unscaledTimeAsDouble(); }

bool SetFromValue(std::string_view value, std::string& error) {
    const auto availability = HVAdsManager::ParseAvailability(value);
    if (!availability) {
        error = "--ads: \"" + std::string(value) + "\" is not an ad state; use ready, none or fail.";
        return false;
    }
    // The override is static and Awake reads it, so the arguments must be parsed before the
    // component awakes.
    HVAdsManager::SetAvailabilityOverride(availability);
    return true;
}

}  // namespace

std::optional<HVAdsManager::Availability> HVAdsManager::ParseAvailability(std::string_view text) {
    if (text == "ready") return Availability::Ready;
    if (text == "none") return Availability::None;
    if (text == "fail") return Availability::Fail;
    return std::nullopt;
}

const char* HVAdsManager::AvailabilityName(Availability availability) {
    switch (availability) {
        case Availability::Ready:
            return "ready";
        case Availability::None:
            return "none";
        case Availability::Fail:
            return "fail";
    }
    // Reached only by a value outside the enum.
    return "ready";
}

bool HVAdsManager::TakeAdsOption(std::vector<std::string>& arguments, std::string& error) {
    return sdk::detail::TakeOption(arguments, kOption, "--ads needs a value: ready, none or fail.", error,
                                   SetFromValue);
}

void HVAdsManager::Awake() {
    if (const auto chosen = availabilityOverride()) availability = *chosen;
    detail::Log(std::string("Ads ") + AvailabilityName(availability) + ".");
}

// The action runs exactly once on each refusal here, before the call returns, so callers can
// continue their flow in it whether or not an ad appears. force skips only the interval check, not
// the open-ad or no-ad checks.
void HVAdsManager::ShowInterstitial(std::function<void()> action, float delay, bool force) {
    if (!action) action = [] {};
    if (state_ != State::Idle) {
        detail::LogWarning("Another ad is open; the interstitial is skipped.");
        action();
        return;
    }
    if (availability == Availability::None) {
        detail::Log("No interstitial to show.");
        action();
        return;
    }
    // With an interval of 60, an ad that ended at 100 blocks unforced requests until 160.
    if (!force && Now() - lastInterstitialEnd_ < _interstitialInterval) {
        detail::Log("Interstitial skipped: the last one was too recent.");
        action();
        return;
    }
    // Stored before Begin, which can reach Finish within the same call.
    interstitialAction_ = std::move(action);
    kind_ = Kind::Interstitial;
    if (delay > 0.0f) {
        // Delayed already counts as busy, so other ads are refused during the wait although no
        // panel is open yet.
        state_ = State::Delayed;
        secondsLeft_ = delay;
        Changed();
        return;
    }
    Begin(Kind::Interstitial);
}

// A refusal answers false at once. In the Fail state the ad is accepted, and false comes only
// after the loading time.
void HVAdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (!action) action = [](bool) {};
    if (state_ != State::Idle) {
        detail::LogWarning("Another ad is open; the rewarded ad is refused.");
        action(false);
        return;
    }
    if (availability == Availability::None) {
        detail::Log("No rewarded ad ready.");
        action(false);
        return;
    }
    rewardedAction_ = std::move(action);
    Begin(Kind::Rewarded);
}

void HVAdsManager::DisplayGDPR() {
    if (!consentPanel) {
        detail::LogWarning("No consent panel to display.");
        return;
    }
    consentPanel->Open();
}

HVAdPanel* HVAdsManager::PanelOf(Kind kind) const {
    return kind == Kind::Interstitial ? interstitialPanel.Get() : rewardedPanel.Get();
}

void HVAdsManager::Begin(Kind kind) {
    kind_ = kind;
    countdownDone_ = false;
    HVAdPanel* panel = PanelOf(kind);
    const char* title = kind == Kind::Interstitial ? "Advertisement" : "Rewarded ad";
    if (availability == Availability::None) {  // the network emptied while the ad waited its delay
        detail::Log("No interstitial to show.");
        Finish(false);
        return;
    }
    // A failing ad opens a panel without a close button and stays in Loading until its time runs
    // out.
    if (availability == Availability::Fail) {
        state_ = State::Loading;
        secondsLeft_ = _failSeconds;
        if (panel) {
            panel->Open(title, false);
            panel->SetCountdownText("Loading the ad...");
        }
    } else {
        state_ = State::Showing;
        secondsLeft_ = kind == Kind::Interstitial ? _interstitialSeconds : _rewardedSeconds;
        if (panel) {
            // A rewarded ad can be given up at any time; an interstitial only after its countdown.
            panel->Open(title, kind == Kind::Rewarded);
            if (kind == Kind::Rewarded) panel->SetClosable(true, "Close (no reward)");
        }
        detail::Log(kind == Kind::Interstitial ? "Interstitial opened." : "Rewarded ad opened.");
    }
    Changed();
    // A zero step puts the first countdown text up without waiting for Update, and ends a phase
    // whose length is zero right away.
    Tick(0.0f);
}

void HVAdsManager::Update() {
    if (state_ != State::Idle) Tick(engine::Time::unscaledDeltaTime());
}

// Takes the time off first, then acts on the state. With 2.5 s left on a rewarded ad, a step of 1
// leaves 1.5 and the panel reads "Reward in 2 s".
void HVAdsManager::Tick(float seconds) {
    secondsLeft_ -= seconds;
    switch (state_) {
        case State::Idle:
            return;
        case State::Delayed:
            // Begin sets a fresh time, so any overshoot of the delay is not taken from the ad.
            if (secondsLeft_ <= 0.0f) Begin(Kind::Interstitial);
            return;
        case State::Loading:
            if (secondsLeft_ <= 0.0f) {
                detail::Log("The ad failed to load.");
                Finish(false);
            }
            return;
        case State::Showing:
            break;
    }
    // The end of the countdown is handled once; after that the ad stays open until it is closed.
    if (countdownDone_) return;
    HVAdPanel* panel = PanelOf(kind_);
    if (secondsLeft_ > 0.0f) {
        if (panel) panel->ShowSeconds(secondsLeft_, kind_ == Kind::Interstitial ? "Close in " : "Reward in ");
        return;
    }
    countdownDone_ = true;
    secondsLeft_ = 0.0f;
    if (panel) {
        panel->SetCountdownText(kind_ == Kind::Interstitial ? "" : "Reward earned!");
        panel->SetClosable(true, "Close");
    }
    Changed();
}

void HVAdsManager::OnCloseClicked() {
    // Clicks during the delay or the loading do nothing.
    if (state_ != State::Showing) return;
    if (kind_ == Kind::Interstitial) {
        if (!countdownDone_) return;
        detail::Log("Interstitial closed.");
        Finish(true);
        return;
    }
    detail::Log(countdownDone_ ? "Rewarded ad watched to the end: reward earned."
                               : "Rewarded ad closed early: no reward.");
    // Passed by value, so Finish can reset countdownDone_ and still report the right result.
    Finish(countdownDone_);
}

// earned reaches only a rewarded ad's action; an interstitial's action takes no result.
void HVAdsManager::Finish(bool earned) {
    const Kind kind = kind_;
    if (HVAdPanel* panel = PanelOf(kind)) panel->Hide();
    // Back to Idle before the action runs, otherwise an ad requested inside it would be refused as
    // a second one.
    state_ = State::Idle;
    secondsLeft_ = 0.0f;
    countdownDone_ = false;
    Changed();
    // The action is taken out first: it may open the next ad, and it must never run twice.
    if (kind == Kind::Interstitial) {
        // Stamped before the action, so an unforced interstitial requested there already meets the
        // interval. Failed and emptied interstitials are stamped too.
        lastInterstitialEnd_ = Now();
        std::function<void()> action = std::exchange(interstitialAction_, nullptr);
        if (action) action();
    } else {
        std::function<void(bool)> action = std::exchange(rewardedAction_, nullptr);
        if (action) action(earned);
    }
}

void HVAdsManager::OnDestroy() {
    if (state_ == State::Idle) return;
    if (engine::Application::inFrame()) {
        // A scene change took the SDK along: the caller still hears that the ad ended, with the
        // reward only if the countdown had already announced it.
        const bool earned = kind_ == Kind::Rewarded && state_ == State::Showing && countdownDone_;
        detail::LogWarning(earned ? "The SDK closed with a watched rewarded ad open; the reward is given."
                                  : "The SDK closed with an ad open; the ad ends without a reward.");
        Finish(earned);
        return;
    }
    // Teardown (quit, or a reset of the process): the callers go too, so their actions are dropped.
    detail::LogWarning("The SDK closed with an ad open at teardown; its completion is dropped.");
    // Reset by hand instead of through Finish, which would run the action and touch the panel.
    state_ = State::Idle;
    interstitialAction_ = nullptr;
    rewardedAction_ = nullptr;
}

}  // namespace HV
