/*
 * Sells one locked trap type for banked money. Initialize shows the price and subscribes
 * CheckPrice to the saved money item, so a change of the bank recolours the label and refreshes
 * _canBuy; OnClick then pays, unlocks through the database, commits, hides the button and raises
 * Bought. Bank may give null, and each use of it allows for that.
 */
#include "game/traps/BuyTrapButton.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapDataDatabase.h"

namespace {

Fenn::Saves::ItemInt* Bank() { return Fenn::Saves::Int.Find(Fenn::Key_Save::money); }

}  // namespace

void BuyTrapButton::Initialize(const TrapData& trapData, bool unlocked,
                               std::shared_ptr<TrapDataDatabase> trapDataDatabase) {
    if (unlocked) {
        gameObject()->SetActive(false);
        return;
    }
    // The address is kept, not a copy, so the catalogue entry has to outlive the button.
    _trapData = &trapData;
    _trapDataDatabase = std::move(trapDataDatabase);
    _cost = trapData.shopCost;
    if (costText) costText->SetText(std::to_string(_cost));
    CheckPrice();
    // listening_ keeps a second Initialize from subscribing CheckPrice twice.
    if (Fenn::Saves::ItemInt* money = Bank(); money && !listening_) {
        money->onChanged.Add(this, &BuyTrapButton::CheckPrice);
        listening_ = true;
    }
}

void BuyTrapButton::CheckPrice() {
    const Fenn::Saves::ItemInt* money = Bank();
    // An exact match is enough: with 50 banked, a price of 50 can be paid and 51 cannot.
    _canBuy = money && money->Value() >= _cost;
    if (costText) costText->SetColor(_canBuy ? affordableColor : unaffordableColor);
}

void BuyTrapButton::OnClick() {
    Fenn::Saves::ItemInt* money = Bank();
    // The price is checked again here: the bank may have changed since the label was coloured.
    if (!_canBuy || !money || !_trapData || !_trapDataDatabase || money->Value() < _cost) return;
    // A type that is already unlocked is not charged for again.
    if (_trapDataDatabase->IsUnlocked(*_trapData)) {
        gameObject()->SetActive(false);
        return;
    }
    money->SetValue(money->Value() - _cost);
    _trapDataDatabase->UnlockTrap(*_trapData);
    // The unlock and the money it cost go to the record in one commit.
    if (Fenn::Saves::Initialized()) Fenn::Saves::Commit();
    engine::Debug::Log(
        fmt::format("Trap type {} ({}) unlocked for {}", _trapData->index, _trapData->name, _cost));
    gameObject()->SetActive(false);
    Bought.Invoke();
}

void BuyTrapButton::OnDestroy() {
    if (!listening_) return;
    if (Fenn::Saves::ItemInt* money = Bank()) money->onChanged.Remove(this, &BuyTrapButton::CheckPrice);
}
