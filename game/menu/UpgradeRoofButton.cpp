#include "game/menu/UpgradeRoofButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"
#include "game/menu/RoofUpgradeController.h"

namespace {

int Money() {
    const Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return item ? item->Value() : 0;
}

}  // namespace

void UpgradeRoofButton::Initialize(RoofUpgradeController* controller, int id) {
    if (RoofUpgradeController* old = roofUpgradeController.Get()) {
        old->valueUpdated.Remove(this, &UpgradeRoofButton::CheckPrice);
        old->AdOfferChanged.Remove(this, &UpgradeRoofButton::OnAdOfferChanged);
    }
    roofUpgradeController = engine::Ref<RoofUpgradeController>(controller);
    parameter = id;
    if (!text) {
        if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true))
            text = engine::Ref<engine::Text>(label);
    }
    if (!controller) return;
    isAdMode = controller->AdOffered() && controller->AdUpgradeId() == id;
    if (text) ShowPrice();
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

void UpgradeRoofButton::ShowPrice() {
    const RoofUpgradeController* controller = roofUpgradeController.Get();
    if (!text || !controller) return;
    const int cost = controller->GetUpgradeCost(parameter);
    text->SetText(std::to_string(cost));
    text->SetColor(Money() < cost ? unaffordableColor : affordableColor);
}

void UpgradeRoofButton::CheckPrice() {
    const RoofUpgradeController* controller = roofUpgradeController.Get();
    if (!controller) return;
    auto show = [](const engine::Ref<engine::GameObject>& object, bool value) {
        if (object) object->SetActive(value);
    };
    if (isAdMode) {
        if (text) {
            text->gameObject()->SetActive(true);
            text->SetText("Free");
            text->SetColor(engine::Color::white());
        }
        if (coinIcon && adSprite) coinIcon->SetSprite(adSprite);
        show(checkMark, false);
        show(shadow, false);
        if (button()) button()->SetInteractable(true);
    } else if (controller->GetCurrentLevel(parameter) >= RoofUpgradeController::maxLevel) {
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

void UpgradeRoofButton::OnAdOfferChanged(int id) {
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
    if (awaitingReward_) return;
    awaitingReward_ = true;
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
