/*
 * The shared click handler counts down and calls the subclass's Act once, then recolours the
 * button's image if it has one.
 */
#include "framework/services/ads/DeveloperButtons.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/AdsEnabledItem.h"
#include "framework/services/ads/Hack.h"

namespace Fenn {

void Internal::CountdownButton::OnClick() {
    if (click <= 0) return;
    // With click at 8, seven clicks leave 1 and the eighth reaches 0 and acts; later clicks stop
    // at the test above.
    if (--click > 0) return;
    Act();
    if (auto* image = GetComponent<engine::Image>()) image->SetColor(ActedColor());
}

void SkipAds_Button::Act() {
    if (auto* ads = Internal::AdsEnabledItem()) ads->SetValue(false);
}

void SetRelease_Button::Act() {
    Saves::Delete();
    Hack::SetRelease();
}

void DeleteSaves_Button::Act() {
    // This also removes the release and skip-ads preferences.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    Saves::Delete();
}

}  // namespace Fenn
