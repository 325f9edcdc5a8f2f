#include "app/zd-sim/TrapPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MoneyController.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/Card.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/RefreshShopButton.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/TrapData.h"

namespace sim {

namespace {

constexpr int kRichMoney = 300;
constexpr int kRerollsPerShop = 2;

engine::Vector2 Centre(const engine::Component* component) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(component->transform());
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

int Money() {
    const MoneyController* money = MoneyController::Instance->Get();
    return money ? money->GetMoney() : 0;
}

}  // namespace

bool TrapPlayer::Step(const Tap& tap, int& frames) {
    engine::GameObject* window = engine::GameObject::Find("Shop Window");
    ShopWindow* shop = window ? window->GetComponent<ShopWindow>() : nullptr;
    if (shop && shop->IsOpen()) return Shop(tap);
    rerollsThisShop_ = 0;
    return PlaceCard(frames);
}

bool TrapPlayer::Shop(const Tap& tap) {
    ShopWindow* shop = engine::GameObject::Find("Shop Window")->GetComponent<ShopWindow>();
    if (shop->IsGrowing()) return false;
    // The dearest card it can pay for; free and bonus cards first.
    const GameAssets::Scripts::Shop::ShopCard* best = nullptr;
    int bestValue = -1;
    for (const auto& card : shop->shopCards) {
        if (!card || card->Bought() || !card->buyCardGameplay) continue;
        BuyCardGameplay& buy = *card->buyCardGameplay;
        if (buy.IsBusy() || !buy.button() || !buy.button()->IsInteractable()) continue;
        const int value = buy.ad ? 100000 : buy.isEnoughMoney ? buy.cost : -1;
        if (value > bestValue) best = card.Get(), bestValue = value;
    }
    if (best && bestValue >= 0) {
        const engine::Vector2 p = Centre(best->buyCardGameplay.Get());
        tap(p.x, p.y);
        ++bought;
        return true;
    }
    engine::GameObject* reroll = engine::GameObject::Find("Shop Reroll Button");
    if (reroll && Money() >= kRichMoney && rerollsThisShop_ < kRerollsPerShop) {
        ++rerollsThisShop_;
        ++rerolls;
        const engine::Vector2 p = Centre(reroll->GetComponent<engine::Button>());
        tap(p.x, p.y);
        return true;
    }
    engine::GameObject* close = engine::GameObject::Find("Shop Close Button");
    if (!close) return false;
    const engine::Vector2 p = Centre(close->GetComponent<engine::Button>());
    tap(p.x, p.y);
    return true;
}

bool TrapPlayer::PlaceCard(int& frames) {
    HorizontalCardHolder* hand = HorizontalCardHolder::Instance->Get();
    GridSystem* grid = GridSystem::Instance->Get();
    if (!hand || !grid || !hand->gameObject()->activeInHierarchy() || !hand->_camera) return false;
    for (const engine::Ref<Card>& held : hand->cards) {
        Card* card = held.Get();
        if (!card || !card->Active() || card->isDragging) continue;
        engine::Vector2Int cell;
        if (!grid->TryFindNearestFreeArea({0, 0}, card->SelectedTrap()->shape, cell)) return false;
        const engine::Vector3 target = hand->_camera->WorldToScreenPoint(grid->GetWorldPosition(cell));
        const engine::Vector3 grab = card->transform()->position();
        driver_.Drag({grab.x, grab.y}, {target.x - Card::offsetX, target.y - Card::offsetY});
        driver_.Frames(2);
        frames += 8 + 4;
        ++placed;
        return true;
    }
    return false;
}

nlohmann::ordered_json TrapPlayer::Report() const {
    return {{"cardsBought", bought}, {"rerolls", rerolls}, {"trapsPlaced", placed}};
}

}  // namespace sim
