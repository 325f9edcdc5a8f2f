#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

class GunUpgradeSystem;

// The buy button of one gun parameter: its price in the affordable or unaffordable colour, "Free" with
// the ad icon while the model offers that parameter for a rewarded ad, a check mark once it is complete.
class UpgradeGunValueButton : public Fenn::ButtonHandler {
public:
    static constexpr const char* adPlacement = "upgrade_free";

    // Set by the scene builder.
    engine::Ref<GunUpgradeSystem> _gunUpgradeSystem;
    int parameter = 0;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> shadow;
    std::shared_ptr<engine::Sprite> adSprite;
    std::shared_ptr<engine::Sprite> coinSprite;
    engine::Ref<engine::Image> coinIcon;
    engine::Color affordableColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color unaffordableColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    bool isAdMode = false;
    engine::Ref<engine::Text> text;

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
    void ShowPrice();
    bool subscribed_ = false;
    bool awaitingReward_ = false;
};
