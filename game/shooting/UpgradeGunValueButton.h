#pragma once

#include "engine/core/Object.h"
#include "game/menu/UpgradePriceButton.h"

class GunUpgradeSystem;

// The buy button of one gun parameter: its price in the affordable or unaffordable colour, "Free" with
// the ad icon while the model offers that parameter for a rewarded ad, a check mark once it is complete.
class UpgradeGunValueButton : public UpgradePriceButton {
public:
    static constexpr const char* adPlacement = "upgrade_free";

    // Set by the scene builder.
    engine::Ref<GunUpgradeSystem> _gunUpgradeSystem;
    int parameter = 0;

    // Finds the price label, shows the state and follows the model. Runs once however often the page
    // asks.
    void Initialize();
    void CheckPrice();
    void OnAdOfferChanged(int paramId);

    void SetFree();
    void UpgradeFree();
    void ReturnToNormal();
    int GetCost() const;

    // A rewarded ad for this button is on screen: further clicks ask for nothing.
    bool AwaitingReward() const { return awaitingReward_; }

    void OnDestroy() override;

protected:
    void OnClick() override;

private:
    bool subscribed_ = false;
    bool awaitingReward_ = false;
};
