/*
 * Routes ad requests from static calls to the backend of the one live manager. A request passes
 * the developer switch, then the backend check, and an interstitial also the purchase and cooldown
 * checks, before the backend sees it. Results go to the caller's callback first and then, for
 * requests that got past the backend check, to the static event. The manager counts the cooldown
 * down each frame, and its instance must be set before a backend can be found.
 */
#include "framework/services/ads/Ads.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/Core.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace Fenn {
namespace {

// The constant exists only so that the registration runs during static initialization; the
// callback drops the static reference to the manager.
[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Ads::instance = nullptr; });

void LogLine(const std::string& message) {
    if (Ads* ads = Ads::instance.Get()) {
        if (ads->_debugLogs) engine::Debug::Log(Internal::Core::Prefix(Ads::displayName) + message);
    }
}

void Unavailable(const char* kind, const std::string& key_ad) {
    engine::Debug::LogWarning(Internal::Core::Prefix(Ads::displayName) + kind +
                              " ad asked before the manager is ready. Ad key: " + key_ad);
}

}  // namespace

bool Ads::skipAds() { return engine::PlayerPrefs::GetInt(skipAdsKey, 0) == 1; }

void Ads::SetSkipAds(bool value) {
    engine::PlayerPrefs::SetInt(skipAdsKey, value ? 1 : 0);
    engine::PlayerPrefs::Save();
    // SetSkipAds(true) stores 1 and sets the item to false; SetSkipAds(false) stores 0 and sets it
    // to true. While the item is not registered, only the preference changes.
    if (Saves::ItemBool* ads = Saves::Bool.Find(Key_Save::ads_enabled)) ads->SetValue(!value);
    Saves::Commit();
}

AdService* Ads::service() {
    Ads* ads = instance.Get();
    // The cast also gives null when the manager has no supported service, so callers need just one
    // null test.
    return ads ? dynamic_cast<AdService*>(ads->supportedService()) : nullptr;
}

float Ads::interstitialCooldown() {
    const Ads* ads = instance.Get();
    return ads ? ads->_interstitialCooldown : 0.0f;
}

bool Ads::adsEnabled() {
    const Saves::ItemBool* ads = Saves::Bool.Find(Key_Save::ads_enabled);
    return !ads || ads->Value();
}

void Ads::OnInitialized() {
    instance = this;
    RestartCooldown();
    Log(Internal::Core::Message::Initialized(displayName));
    StartCoroutine(SubscribeWhenSavesLoad());
}

engine::Routine Ads::SubscribeWhenSavesLoad() {
    // The item may not be registered before the saves have loaded, so the subscription waits for
    // them.
    co_await engine::Wait::Until([] { return Saves::Initialized(); });
    Saves::Bool[Key_Save::ads_enabled].onChanged.Add(this, &Ads::OnAdsEnabledChanged);
}

void Ads::OnAdsEnabledChanged() {
    // Only the switch to disabled acts: re-enabling ads does not bring the banner back by itself.
    if (!adsEnabled()) Banner::Set(false);
}

// Unscaled time keeps the countdown running while the game's time scale is zero.
void Ads::Update() { _currentInterstitialCooldown -= engine::Time::unscaledDeltaTime(); }

void Ads::Rewarded::Show(const std::string& key_ad, bool resetCooldown, std::function<void(Result)> onShown) {
    if (skipAds()) {
        if (onShown) onShown(Result::Success);
        return;
    }
    AdService* backend = service();
    if (!backend) {
        Unavailable("Rewarded", key_ad);
        if (onShown) onShown(Result::NotAvailable);
        return;
    }
    LogLine("Request rewarded ad. Ad key: " + key_ad);
    // The answer may come after Show has returned, so the lambda owns copies of the key and the
    // callback.
    backend->ShowRewarded(key_ad, [key_ad, resetCooldown, onShown = std::move(onShown)](Result result) {
        if (onShown) onShown(result);
        Rewarded::onShown->Invoke(key_ad, result);
        if (result != Result::Success) {
            LogLine("On not rewarded. Ad key: " + key_ad);
            return;
        }
        LogLine("On rewarded. Ad key: " + key_ad);
        // With 10 of 63 seconds left, a rewarded ad with resetCooldown puts the wait back to 63.
        // The manager may be gone by the time the ad ends, hence the test.
        if (resetCooldown && instance) instance->RestartCooldown();
    });
}

bool Ads::Interstitial::now() {
    const Ads* ads = instance.Get();
    // Strictly below zero: at exactly 0 the cooldown still holds. Without a manager the answer is
    // false.
    return ads && ads->_currentInterstitialCooldown < 0.0f;
}

void Ads::Interstitial::Show(const std::string& key_ad, bool ignoreCooldown, std::function<void(Result)> onShown) {
    if (skipAds()) {
        if (onShown) onShown(Result::Success);
        return;
    }
    AdService* backend = service();
    if (!backend) {
        Unavailable("Interstitial", key_ad);
        if (onShown) onShown(Result::NotAvailable);
        return;
    }
    LogLine("Request interstitial ad. Ad key: " + key_ad);
    // Capturing by reference is enough because refuse runs only before Show returns.
    const auto refuse = [&](Result result, const std::string& message) {
        LogLine(message + key_ad);
        if (onShown) onShown(result);
        Interstitial::onShown->Invoke(key_ad, result);
    };
    // Tested before the cooldown, so ignoreCooldown cannot bypass the no-ads purchase, and a
    // player with both reasons gets NoAds.
    if (!adsEnabled()) return refuse(Result::NoAds, "No Ads purchased. Interstitial rejected. Ad key: ");
    if (!now() && !ignoreCooldown) return refuse(Result::Cooldown, "Cooldown is not finished. Ad key: ");

    backend->ShowInterstitial(key_ad, [key_ad, onShown = std::move(onShown)](bool shown) {
        const Result result = shown ? Result::Success : Result::NotAvailable;
        if (onShown) onShown(result);
        Interstitial::onShown->Invoke(key_ad, result);
        if (!shown) {
            LogLine("On interstitial failed. Ad key: " + key_ad);
            return;
        }
        LogLine("On interstitial shown. Ad key: " + key_ad);
        // Reached only when an ad showed; a failed one leaves the countdown as it was.
        if (instance) instance->RestartCooldown();
    });
}

void Ads::Banner::Set(bool show) {
    // A hide request passes through whatever the purchase state, while a show request turns into a
    // hide when ads are off.
    if (AdService* backend = service()) backend->SetBanner(show && adsEnabled());
}

}  // namespace Fenn
