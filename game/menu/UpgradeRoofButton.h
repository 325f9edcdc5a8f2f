#pragma once

#include "engine/core/Object.h"
#include "game/menu/UpgradePriceButton.h"

class RoofUpgradeController;

// The buy button of one roof upgrade: its price in the affordable or unaffordable colour, "Free" with
// the ad icon while that upgrade is on offer for a rewarded ad, a check mark at the last level.
class UpgradeRoofButton : public UpgradePriceButton {
public:
    static constexpr const char* adPlacement = "roof_upgrade_free";

    // Set by the scene builder.
    engine::Ref<RoofUpgradeController> roofUpgradeController;
    int parameter = 0;

    void Initialize(RoofUpgradeController* controller, int id);
    void CheckPrice();
    void OnAdOfferChanged(int id);
    bool AwaitingReward() const { return awaitingReward_; }

    void OnEnable() override;
    void OnDestroy() override;

protected:
    void OnClick() override;

private:
    bool awaitingReward_ = false;
};
