#pragma once

#include "content/scenes/game/MenuFrame.h"
#include "game/menu/PopUpWindow.h"

namespace content::game {

// The no-ads offer: a pop-up window that the offer's counter opens and a purchase of the product
// closes by showing and hiding its object. Showing it makes it appear as the other windows do (with
// its pause), and hiding it closes it properly, so the pause is always given back.
class NoAdsOfferWindow : public GameAssets::Scripts::UI::PopUpWindow {
public:
    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool started_ = false;  // false while the windows' initializer wakes and hides it
};

// Builds the offer window among the frame's windows, the counter that opens it after interstitials,
// and the ad markers of the end window: the ad badge on its doubling button and the warning that
// an ad may follow a new run.
void BuildNoAdsOffer(const MenuFrame& frame);

}  // namespace content::game
