/*
 * Publishes the SDK's singleton, writes the game's start and finish events to the SDK log, and can
 * open one panel at launch. That launch choice travels in steps: TakeOpenOption parses the
 * argument and stores it in a static, and Start later reads it and calls Open. Open passes the
 * request on to the ads manager, the rating popup or a settings object.
 */
#include "sdk/publisher/HVManager.h"

#include <string>

#include "engine/core/ProcessState.h"
#include "sdk/detail/TakeOption.h"
#include "sdk/publisher/HVConfig.h"
#include "sdk/publisher/HVRatePopup.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {
namespace {

// Registered during static initialisation so that a process-state reset clears the instance
// pointer. The constant exists only to run that call.
[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { HVManager::instance = nullptr; });

}  // namespace

void HVManager::Awake() {
    instance = this;
    detail::Log(std::string("Version ") + HVConfig::VERSION + " started.");
}

std::optional<HVManager::Panel> HVManager::ParsePanel(std::string_view text) {
    if (text == "interstitial") return Panel::Interstitial;
    if (text == "rewarded") return Panel::Rewarded;
    if (text == "consent") return Panel::Consent;
    if (text == "rate") return Panel::Rate;
    if (text == "settings") return Panel::Settings;
    if (text == "debug") return Panel::Debug;
    return std::nullopt;
}

bool HVManager::TakeOpenOption(std::vector<std::string>& arguments, std::string& error) {
    const auto apply = [](std::string_view value, std::string& message) {
        const auto panel = ParsePanel(value);
        if (!panel) {
            message = "--sdk-open: \"" + std::string(value) +
                      "\" is not an SDK panel; use interstitial, rewarded, consent, rate, settings or debug.";
            return false;
        }
        // Only remembers the panel, since the manager need not exist yet while arguments are read.
        SetOpenAtStart(panel);
        return true;
    };
    return sdk::detail::TakeOption(
        arguments, "--sdk-open",
        "--sdk-open needs a panel: interstitial, rewarded, consent, rate, settings or debug.", error, apply);
}

void HVManager::Start() {
    // Done here and not in Awake because BuildPublisherSdk assigns adsManager and settingManager
    // after AddComponent, and on an active object Awake has already run by then. Open would find
    // them null and do nothing.
    if (const auto panel = openAtStart()) Open(*panel);
}

void HVManager::Open(Panel panel) {
    switch (panel) {
        case Panel::Interstitial:
            // A delay of -1 means no wait and true skips the pacing between interstitials. The
            // action is empty because nothing waits for this ad to end.
            if (adsManager) adsManager->ShowInterstitial([] {}, -1.0f, true);
            return;
        case Panel::Rewarded:
            if (adsManager) adsManager->ShowRewarded([](bool) {});
            return;
        case Panel::Consent:
            if (adsManager) adsManager->DisplayGDPR();
            return;
        case Panel::Rate:
            HVRatePopup::Show(-1);
            return;
        case Panel::Settings:
            if (settingManager && settingManager->content) settingManager->content->SetActive(true);
            return;
        case Panel::Debug:
            if (settingManager && settingManager->debugWindow) settingManager->debugWindow->SetActive(true);
            return;
    }
}

void HVManager::OnDestroy() {
    // A later manager may have replaced this one in its own Awake; its pointer must survive this
    // object's destruction.
    if (instance.Get() == this) instance = nullptr;
}

void HVManager::OnGameStarted(int level) {
    detail::Log("Game started, level " + std::to_string(level) + ".");
}

void HVManager::OnGameFinished(bool levelComplete, int score) {
    detail::Log(std::string("Game finished, ") + (levelComplete ? "level complete" : "level failed") +
                ", score " + std::to_string(score) + ".");
}

}  // namespace HV
