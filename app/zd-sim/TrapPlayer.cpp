/*
 * Plays the trap side of a battle one gesture at a time. TrapPlayer::Step taps in the shop while
 * its window is open and otherwise drags one card from the hand to a trap, a free cell or the bin,
 * then judges by the hand, the grid and the money what the drag achieved. The player keeps
 * counters for its report between steps; TrapTally separately copies the game's own figures per
 * trap type and turns them into JSON.
 */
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
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"

namespace sim {

namespace {

using GameAssets::Scripts::Traps::Trap;

// The bank must hold at least this much before a reroll is considered, and even then only a
// limited number are made per shop.
constexpr int kRichMoney = 300;
constexpr int kRerollsPerShop = 2;
// Traps go from the middle of the wall's foot outwards, where the wave climbs first.
constexpr engine::Vector2Int kFirstCell{4, 0};

// Takes the midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230). The
// transform must be a RectTransform, as the result of the cast is used unchecked.
engine::Vector2 Centre(const engine::Transform* transform) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

int Money() {
    const MoneyController* money = MoneyController::Instance->Get();
    return money ? money->GetMoney() : 0;
}

}  // namespace

// True when a gesture was made. The reroll count is cleared only while the shop is closed, so its
// limit holds for one whole opening of the window. Only drags add to frames; taps leave it alone.
bool TrapPlayer::Step(const Tap& tap, int& frames) {
    engine::GameObject* window = engine::GameObject::Find("Shop Window");
    ShopWindow* shop = window ? window->GetComponent<ShopWindow>() : nullptr;
    if (shop && shop->IsOpen()) return Shop(tap);
    rerollsThisShop_ = 0;
    return PlaceCard(frames);
}

bool TrapPlayer::Shop(const Tap& tap) {
    ShopWindow* shop = engine::GameObject::Find("Shop Window")->GetComponent<ShopWindow>();
    // No tap while the window is still growing; the caller simply tries again on a later step.
    if (shop->IsGrowing()) return false;
    // The dearest card it can pay for; free and bonus cards first.
    const GameAssets::Scripts::Shop::ShopCard* best = nullptr;
    // Starting at -1 with a strict comparison means a card it can't pay for, also valued -1, is
    // never chosen. With affordable cards at 40 and 90 and one at 150 out of reach, 90 wins; of
    // equal values the first stays.
    int bestValue = -1;
    for (const auto& card : shop->shopCards) {
        if (!card || card->Bought() || !card->buyCardGameplay) continue;
        BuyCardGameplay& buy = *card->buyCardGameplay;
        if (buy.IsBusy() || !buy.button() || !buy.button()->IsInteractable()) continue;
        const int value = buy.ad ? 100000 : buy.isEnoughMoney ? buy.cost : -1;
        if (value > bestValue) best = card.Get(), bestValue = value;
    }
    if (best && bestValue >= 0) {
        const engine::Vector2 p = Centre(best->buyCardGameplay->transform());
        tap(p.x, p.y);
        ++bought;
        return true;
    }
    // Reached only when no card can be bought, so the money goes to cards first and to rerolls
    // after.
    engine::GameObject* reroll = engine::GameObject::Find("Shop Reroll Button");
    if (reroll && Money() >= kRichMoney && rerollsThisShop_ < kRerollsPerShop) {
        ++rerollsThisShop_;
        ++rerolls;
        const engine::Vector2 p = Centre(reroll->transform());
        tap(p.x, p.y);
        return true;
    }
    engine::GameObject* close = engine::GameObject::Find("Shop Close Button");
    if (!close) return false;
    const engine::Vector2 p = Centre(close->transform());
    tap(p.x, p.y);
    return true;
}

// Handles the first card in the hand that is active and not being dragged, then returns, so a full
// hand takes several steps.
bool TrapPlayer::PlaceCard(int& frames) {
    HorizontalCardHolder* hand = HorizontalCardHolder::Instance->Get();
    GridSystem* grid = GridSystem::Instance->Get();
    if (!hand || !grid || !hand->gameObject()->activeInHierarchy() || !hand->_camera) return false;
    for (const engine::Ref<Card>& held : hand->cards) {
        Card* card = held.Get();
        if (!card || !card->Active() || card->isDragging) continue;
        const TrapData* type = card->SelectedTrap();
        // A card still in the hand after a drag did not go where it was meant to (a button over the
        // wall took the drop, say): the next try goes one step further, merge, then place, then sell.
        tries_ = lastCard_.Get() == card ? tries_ + 1 : 0;
        lastCard_ = held;
        // Merging is tried at 0, placing at 0 and 1, and selling at 0 to 2; after that the card is
        // left alone. The count starts again at 0 once a different card is first in line.
        if (tries_ > 2) return false;
        // An equal trap on the grid takes the card into its next grade.
        for (const auto& placedTrap : hand->traps) {
            const Trap* trap = placedTrap.Get();
            if (tries_ > 0 || !trap || !trap->CanMerge(type->index, card->GetGrade())) continue;
            DropAndCount(card, trap->_startCell, frames);
            return true;
        }
        engine::Vector2Int cell;
        if (tries_ <= 1 && grid->TryFindNearestFreeArea(kFirstCell, type->shape, cell)) {
            DropAndCount(card, cell, frames);
            return true;
        }
        // Neither merges nor fits: the hand is full for it, so it goes for its refund.
        engine::GameObject* bin = engine::GameObject::FindWithTag("TrashBin");
        if (!bin || !bin->activeInHierarchy()) return false;
        DropAndCount(card, Centre(bin->transform()), frames);
        return true;
    }
    return false;
}

// Where is either a grid cell or a screen point, and its type picks the DragCardTo overload. The
// number of traps and the money are read before the drag, since the outcome is judged by how they
// changed.
template <typename Where>
void TrapPlayer::DropAndCount(Card* card, Where where, int& frames) {
    HorizontalCardHolder* hand = HorizontalCardHolder::Instance->Get();
    const std::size_t trapsBefore = hand->traps.size();
    const int moneyBefore = Money();
    DragCardTo(card, where, frames);
    // What the drop did, not what it was meant to do: a card still held went back to its slot; a new
    // trap on the grid is a placement, a refund a sale, and a card gone without either a merge.
    for (const engine::Ref<Card>& held : hand->cards) {
        // Only the address is compared: the card may be gone after the drop, so it must not be
        // dereferenced from here on.
        if (held.Get() == card) return;
    }
    // With 4 traps before, 5 now means placed; still 4 with the money up from 120 to 135 means
    // sold; neither means merged.
    if (hand->traps.size() > trapsBefore) {
        ++placed;
    } else if (Money() > moneyBefore) {
        ++sold;
    } else {
        ++merged;
    }
}

void TrapPlayer::DragCardTo(Card* card, engine::Vector2Int cell, int& frames) {
    HorizontalCardHolder* hand = HorizontalCardHolder::Instance->Get();
    GridSystem* grid = GridSystem::Instance->Get();
    // The cell is turned into a screen point and the card's lift is taken off, so that pointer
    // plus lift meets the cell: a target of (400, 300) with a lift of (0, 80) ends the drag at
    // (400, 220). The bin's point goes to the other overload without this correction.
    const engine::Vector3 target = hand->_camera->WorldToScreenPoint(grid->GetWorldPosition(cell));
    const engine::Vector3 lift = card->DragLift();
    DragCardTo(card, engine::Vector2(target.x - lift.x, target.y - lift.y), frames);
}

void TrapPlayer::DragCardTo(Card* card, engine::Vector2 point, int& frames) {
    const engine::Vector3 grab = card->transform()->position();
    driver_.Drag({grab.x, grab.y}, point);
    driver_.Frames(2);
    frames += 8 + 4;
}

// Overwrites the earlier figures instead of adding to them, so it can be called again at any time.
// Types start at 1 and slot 0 is left untouched.
void TrapTally::Capture() {
    using Fenn::TrapStats;
    for (int type = 1; type < types; ++type) {
        const auto slot = static_cast<std::size_t>(type);
        for (int grade = 0; grade < TrapStats::grades; ++grade)
            damage[slot][static_cast<std::size_t>(grade)] = TrapStats::DamageOf(type, grade);
        placed[slot] = TrapStats::Placed(type);
        merged[slot] = TrapStats::Merged(type);
        sold[slot] = TrapStats::Sold(type);
    }
}

// The per-type objects list only types with something to show, while the plain totals are always
// present. They start as explicit objects so that an empty one is written as {} and not as null.
nlohmann::ordered_json TrapTally::Json() const {
    nlohmann::ordered_json byType = nlohmann::ordered_json::object();
    nlohmann::ordered_json placedBy = nlohmann::ordered_json::object();
    nlohmann::ordered_json mergedBy = nlohmann::ordered_json::object();
    nlohmann::ordered_json soldBy = nlohmann::ordered_json::object();
    int placedAll = 0, mergedAll = 0, soldAll = 0;
    float damageAll = 0.0f;
    for (int type = 1; type < types; ++type) {
        const auto slot = static_cast<std::size_t>(type);
        const std::string key = std::to_string(type);
        float total = 0.0f;
        // Grades of 10, 0 and 5 give a total of 15; the grades array written beside it keeps the
        // zero, so a position in it is still the grade.
        for (float d : damage[slot]) total += d;
        if (total > 0.0f) {
            byType[key] = {{"total", total}, {"grades", damage[slot]}};
            damageAll += total;
        }
        if (placed[slot] > 0) placedBy[key] = placed[slot];
        if (merged[slot] > 0) mergedBy[key] = merged[slot];
        if (sold[slot] > 0) soldBy[key] = sold[slot];
        placedAll += placed[slot];
        mergedAll += merged[slot];
        soldAll += sold[slot];
    }
    return {{"damage", damageAll},      {"damageByType", byType}, {"placed", placedAll},
            {"placedByType", placedBy}, {"merged", mergedAll},    {"mergedByType", mergedBy},
            {"sold", soldAll},          {"soldByType", soldBy}};
}

nlohmann::ordered_json TrapPlayer::Report() const {
    return {{"cardsBought", bought},
            {"rerolls", rerolls},
            {"trapsPlaced", placed},
            {"trapsMerged", merged},
            {"cardsSold", sold}};
}

}  // namespace sim
