/*
 * Ties one buy button to one upgrade of a RoofUpgradeController. Initialize subscribes to two
 * controller events: valueUpdated repaints through CheckPrice, while AdOfferChanged sets isAdMode
 * first and then repaints. That flag also decides whether a click spends money or shows a rewarded
 * ad.
 */
#include "game/menu/UpgradeRoofButton.h"

#include "framework/services/ads/Ads.h"
#include "game/menu/RoofUpgradeController.h"

void UpgradeRoofButton::Initialize(RoofUpgradeController* controller, int id) {
    // The old handlers come off first, so calling this again, even with the same controller, does
    // not double them.
    if (RoofUpgradeController* old = roofUpgradeController.Get()) {
        old->valueUpdated.Remove(this, &UpgradeRoofButton::CheckPrice);
        old->AdOfferChanged.Remove(this, &UpgradeRoofButton::OnAdOfferChanged);
    }
    roofUpgradeController = engine::Ref<RoofUpgradeController>(controller);
    parameter = id;
    FindPriceLabel();
    if (!controller) return;
    // An offer opened before this button subscribed raises no new event, so it is read here.
    isAdMode = controller->AdOffered() && controller->AdUpgradeId() == id;
    ShowPrice(controller->GetUpgradeCost(id));
    CheckPrice();
    controller->valueUpdated.Add(this, &UpgradeRoofButton::CheckPrice);
    controller->AdOfferChanged.Add(this, &UpgradeRoofButton::OnAdOfferChanged);
}

void UpgradeRoofButton::OnEnable() { CheckPrice(); }

void UpgradeRoofButton::OnDestroy() {
    if (RoofUpgradeController* controller = roofUpgradeController.Get()) {
        controller->valueUpdated.Remove(this, &UpgradeRoofButton::CheckPrice);
        controller->AdOfferChanged.Remove(this, &UpgradeRoofButton::OnAdOfferChanged);
    }
}

void UpgradeRoofButton::CheckPrice() {
    const RoofUpgradeController* controller = roofUpgradeController.Get();
    if (!controller) return;
    PriceState state = PriceState::Priced;
    // The offer is tested before the level, so an offered upgrade shows as free whatever its
    // level.
    if (isAdMode) {
        state = PriceState::Offered;
    } else if (controller->GetCurrentLevel(parameter) >= RoofUpgradeController::maxLevel) {
        state = PriceState::Complete;
    }
    // ShowState reads the cost only for Priced; the other states pass 0.
    ShowState(state, state == PriceState::Priced ? controller->GetUpgradeCost(parameter) : 0);
}

void UpgradeRoofButton::OnAdOfferChanged(int id) {
    // An event for another id ends this button's offer: with parameter 2, id 2 sets the mode and
    // id 3 clears it.
    isAdMode = id == parameter;
    CheckPrice();
}

void UpgradeRoofButton::OnClick() {
    RoofUpgradeController* controller = roofUpgradeController.Get();
    if (!controller) return;
    if (!isAdMode) {
        if (controller->CanUpgradeByIdCost(parameter)) controller->UpgradeById(parameter);
        return;
    }
    // One ad request at a time; the flag clears on every result, not only on success.
    if (awaitingReward_) return;
    awaitingReward_ = true;
    // The ad may outlast the button or the controller, so the callback tests references and keeps
    // the id from the click.
    engine::Ref<UpgradeRoofButton> self(this);
    engine::Ref<RoofUpgradeController> model(controller);
    const int id = parameter;
    Fenn::Ads::Rewarded::Show(adPlacement, true, [self, model, id](Fenn::RewardedResult result) {
        if (UpgradeRoofButton* button = self.Get()) button->awaitingReward_ = false;
        // The model grants the level only while that offer is still open.
        if (result == Fenn::RewardedResult::Success) {
            if (RoofUpgradeController* roof = model.Get()) roof->UpgradeByIdFree(id);
        }
    });
}
