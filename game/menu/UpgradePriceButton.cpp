/*
 * Paints an upgrade button for the state that a subclass picks. ShowState does the whole repaint
 * and leaves the label to ShowFree or ShowPrice; both do nothing without a label, so
 * FindPriceLabel has to run first when none was set.
 */
#include "game/menu/UpgradePriceButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace {

int BankedMoney() {
    const Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    // A missing save item counts as an empty bank.
    return item ? item->Value() : 0;
}

void Show(const engine::Ref<engine::GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void UpgradePriceButton::FindPriceLabel() {
    if (text) return;
    // True includes inactive children, since ShowState hides the label of a complete upgrade.
    if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true))
        text = engine::Ref<engine::Text>(label);
}

void UpgradePriceButton::ShowPrice(int cost) {
    if (!text) return;
    text->SetText(std::to_string(cost));
    // Equality is enough: with 100 banked, a cost of 100 is affordable and 101 is not.
    text->SetColor(BankedMoney() < cost ? unaffordableColor : affordableColor);
}

void UpgradePriceButton::ShowFree() {
    if (!text) return;
    text->SetText("Free");
    text->SetColor(engine::Color::white());
}

void UpgradePriceButton::ShowState(PriceState state, int cost) {
    const bool complete = state == PriceState::Complete;
    if (text) text->gameObject()->SetActive(!complete);
    if (state == PriceState::Offered) {
        ShowFree();
        if (coinIcon && adSprite) coinIcon->SetSprite(adSprite);
    } else if (state == PriceState::Priced) {
        if (coinIcon && coinSprite) coinIcon->SetSprite(coinSprite);
        ShowPrice(cost);
    }
    Show(checkMark, complete);
    Show(shadow, complete);
    if (button()) button()->SetInteractable(!complete);
}
