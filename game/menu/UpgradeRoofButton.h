#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

class RoofUpgradeController;

// The buy button of one roof upgrade: its price in the affordable or unaffordable colour, "Free" with
// the ad icon while that upgrade is on offer for a rewarded ad, a check mark at the last level.
class UpgradeRoofButton : public Fenn::ButtonHandler {
public:
    static constexpr const char* adPlacement = "roof_upgrade_free";

    // Set by the scene builder.
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> shadow;
    std::shared_ptr<engine::Sprite> adSprite;
    std::shared_ptr<engine::Sprite> coinSprite;
    engine::Ref<engine::Image> coinIcon;
    engine::Color affordableColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    engine::Color unaffordableColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    bool isAdMode = false;
    engine::Ref<engine::Text> text;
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
    void ShowPrice();
    bool awaitingReward_ = false;
};
