/*
 * Holds a star count from 0 to 5 and redraws the stars and the send button whenever it is set.
 * Show finds the popup through the static instance, which Awake sets, and resets the count before
 * the panel appears, so an earlier choice does not linger. Send and Close both hide the panel and
 * differ in what they log.
 */
#include "sdk/publisher/HVRatePopup.h"

#include <algorithm>
#include <string>

#include "engine/core/ProcessState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {
namespace {

[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { HVRatePopup::instance = nullptr; });

}  // namespace

void HVRatePopup::Awake() { instance = this; }

void HVRatePopup::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void HVRatePopup::Show(int initialValue) {
    HVRatePopup* popup = instance.Get();
    if (!popup || !popup->panel) {
        detail::LogWarning("No rating popup to show.");
        return;
    }
    popup->Choose(std::clamp(initialValue, 0, 5));
    popup->panel->SetActive(true);
    detail::Log("Rating popup opened.");
}

void HVRatePopup::Choose(int count) {
    chosen_ = std::clamp(count, 0, 5);
    ShowStars();
}

void HVRatePopup::Send() {
    // Ignores a tap that arrives after the panel has closed, so one opening is not logged twice.
    if (!panel || !panel->activeSelf() || chosen_ == 0) return;
    panel->SetActive(false);
    detail::Log("Rated " + std::to_string(chosen_) + (chosen_ == 1 ? " star." : " stars."));
}

void HVRatePopup::Close() {
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    detail::Log("Rating popup closed without a rating.");
}

void HVRatePopup::ShowStars() {
    for (int i = 0; i < 5; ++i) {
        if (!stars[i]) continue;
        // With chosen_ at 3, indexes 0 to 2 get the filled star and 3 and 4 the outline.
        if (auto* label = stars[i]->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->SetText(i < chosen_ ? "\u2605" : "\u2606");
    }
    if (sendButton) sendButton->SetInteractable(chosen_ > 0);
}

}  // namespace HV
