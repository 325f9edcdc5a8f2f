/*
 * Drives an ad panel's widgets, skipping those that are not set, and remembers the last number
 * shown to avoid needless text updates.
 */
#include "sdk/publisher/HVAdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace HV {

void HVAdPanel::Open(const char* titleText, bool closable) {
    if (title) title->SetText(titleText);
    // The clamp below never gives -1, so the next ShowSeconds is sure to write its text.
    shownSeconds_ = -1;
    SetClosable(closable, "Close");
    if (panel) panel->SetActive(true);
}

void HVAdPanel::ShowSeconds(float secondsLeft, const char* prefix) {
    // Rounded up: 4.2 shows 5, and 0 appears only once no time is left.
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    if (whole == shownSeconds_ || !countdown) return;
    shownSeconds_ = whole;
    countdown->SetText(std::string(prefix) + std::to_string(whole) + " s");
}

void HVAdPanel::SetCountdownText(const char* text) {
    shownSeconds_ = -1;
    if (countdown) countdown->SetText(text);
}

void HVAdPanel::SetClosable(bool closable, const char* label) {
    if (closeLabel) closeLabel->SetText(label);
    if (closeButton) closeButton->gameObject()->SetActive(closable);
}

void HVAdPanel::Hide() {
    if (panel) panel->SetActive(false);
}

}  // namespace HV
