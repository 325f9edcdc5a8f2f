#include "game/shooting/UpgradeGunValueButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"
#include "game/shooting/GunUpgradeSystem.h"

void UpgradeGunValueButton::Initialize() {
    if (!text) {
        if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true))
            text = engine::Ref<engine::Text>(label);
    }
    if (text) ShowPrice();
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

void UpgradeGunValueButton::ShowPrice() {
    if (!text) return;
    const int cost = GetCost();
    text->SetText(std::to_string(cost));
    text->SetColor(GunUpgradeSystem::Money() < cost ? unaffordableColor : affordableColor);
}

void UpgradeGunValueButton::SetFree() {
    if (!text) return;
    text->SetText("Free");
    text->SetColor(engine::Color::white());
}

void UpgradeGunValueButton::ReturnToNormal() {
    ShowPrice();
    if (coinIcon && coinSprite) coinIcon->SetSprite(coinSprite);
}

void UpgradeGunValueButton::UpgradeFree() {
    if (GunUpgradeSystem* gun = _gunUpgradeSystem.Get()) gun->UpgradeParameterFree(parameter);
}

void UpgradeGunValueButton::CheckPrice() {
    const GunUpgradeSystem* gun = _gunUpgradeSystem.Get();
    auto show = [](const engine::Ref<engine::GameObject>& object, bool value) {
        if (object) object->SetActive(value);
    };
    if (isAdMode) {
        if (text) text->gameObject()->SetActive(true);
        SetFree();
        if (coinIcon && adSprite) coinIcon->SetSprite(adSprite);
        show(checkMark, false);
        show(shadow, false);
        if (button()) button()->SetInteractable(true);
    } else if (!gun || gun->CanUpgrade(parameter)) {
        if (text) text->gameObject()->SetActive(false);
        show(checkMark, true);
        show(shadow, true);
        if (button()) button()->SetInteractable(false);
    } else {
        if (coinIcon && coinSprite) coinIcon->SetSprite(coinSprite);
        if (text) text->gameObject()->SetActive(true);
        ShowPrice();
        show(checkMark, false);
        show(shadow, false);
        if (button()) button()->SetInteractable(true);
    }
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
