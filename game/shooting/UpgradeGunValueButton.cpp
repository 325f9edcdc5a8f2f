#include "game/shooting/UpgradeGunValueButton.h"

#include "framework/services/ads/Ads.h"
#include "game/shooting/GunUpgradeSystem.h"

void UpgradeGunValueButton::Initialize() {
    FindPriceLabel();
    ShowPrice(GetCost());
    CheckPrice();
    GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    if (subscribed_ || !gun) return;
    subscribed_ = true;
    gun->valueUpdated.Add(this, &UpgradeGunValueButton::CheckPrice);
    gun->AdOfferChanged.Add(this, &UpgradeGunValueButton::OnAdOfferChanged);
    isAdMode = gun->AdOffered() && gun->AdParameterId() == parameter;
    CheckPrice();
}

void UpgradeGunValueButton::OnDestroy() {
    GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    if (!subscribed_ || !gun) return;
    gun->valueUpdated.Remove(this, &UpgradeGunValueButton::CheckPrice);
    gun->AdOfferChanged.Remove(this, &UpgradeGunValueButton::OnAdOfferChanged);
}

int UpgradeGunValueButton::GetCost() const {
    const GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    return gun ? gun->GetUpgradeCost(parameter) : 0;
}

void UpgradeGunValueButton::SetFree() { ShowFree(); }

void UpgradeGunValueButton::ReturnToNormal() {
    ShowPrice(GetCost());
    if (coinIcon && coinSprite) coinIcon->SetSprite(coinSprite);
}

void UpgradeGunValueButton::UpgradeFree() {
    if (GunUpgradeSystem* gun = _gunUpgradeSystem.Get()) gun->UpgradeParameterFree(parameter);
}

void UpgradeGunValueButton::CheckPrice() {
    const GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    PriceState state = PriceState::Priced;
    if (isAdMode) {
        state = PriceState::Offered;
    } else if (!gun || gun->CanUpgrade(parameter)) {
        // CanUpgrade is true when the parameter is complete.
        state = PriceState::Complete;
    }
    // The price is asked only where it is shown: a complete parameter has none.
    ShowState(state, state == PriceState::Priced ? GetCost() : 0);
}

void UpgradeGunValueButton::OnClick() {
    GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    if (!gun) return;
    // The grade-advance window is up: the levels behind it belong to the new grade, not this click.
    if (gun->popUpWindow && gun->popUpWindow->IsOpen()) return;
    if (!isAdMode) {
        gun->UpgradeParameter(parameter);
        return;
    }
    if (awaitingReward_) return;
    awaitingReward_ = true;
    engine::Ref<UpgradeGunValueButton> self(this);
    engine::Ref<GunUpgradeSystem> model(gun);
    const int id = parameter;
    Fenn::Ads::Rewarded::Show(adPlacement, true, [self, model, id](Fenn::RewardedResult result) {
        if (UpgradeGunValueButton* button = self.Get()) button->awaitingReward_ = false;
        // The model grants the level only while that offer is still open, so a late or repeated
        // reward adds nothing.
        if (result == Fenn::RewardedResult::Success) {
            if (GunUpgradeSystem* gun = model.Get()) gun->UpgradeParameterFree(id);
        }
    });
}

void UpgradeGunValueButton::OnAdOfferChanged(int paramId) {
    isAdMode = paramId == parameter;
    CheckPrice();
}
