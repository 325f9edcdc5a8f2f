#include "game/traps/HorizontalCardHolder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "game/traps/Card.h"
#include "game/traps/GridSystem.h"
#include "game/traps/ShopCard.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapDataDatabase.h"

using GameAssets::Scripts::Traps::Trap;

void HorizontalCardHolder::Awake() { Instance = engine::Ref<HorizontalCardHolder>(this); }

void HorizontalCardHolder::OnDestroy() {
    if (Instance->Get() == this) Instance = engine::Ref<HorizontalCardHolder>();
}

Card* HorizontalCardHolder::AddCard(int index, int grade) {
    const TrapData* trap = trapDatabase ? trapDatabase->GetTrapData(index) : nullptr;
    if (!trap) {
        engine::Debug::LogError(
            fmt::format("The hand got a card of trap type {}, which the catalogue lacks", index));
        return nullptr;
    }
    engine::GameObject* slot = engine::GameObject::Create("Slot", transform());
    slot->tag = "Slot";
    slot->AddComponent<engine::RectTransform>()->SetSizeDelta({slotWidth, slotWidth * 1.4f});
    engine::GameObject* face = cardTemplate ? engine::Instantiate(cardTemplate, slot->transform()) : nullptr;
    if (!face) {
        face = engine::GameObject::Create("Card", slot->transform());
        face->AddComponent<engine::RectTransform>()->SetSizeDelta({slotWidth, slotWidth * 1.4f});
    }
    Card* card = face->GetComponent<Card>();
    if (!card) card = face->AddComponent<Card>();
    card->BeginDragEvent.Add(this, &HorizontalCardHolder::BeginDrag);
    card->EndDragEvent.Add(this, &HorizontalCardHolder::EndDrag);
    card->PointerUpEvent.Add(this, &HorizontalCardHolder::UpPointer);
    card->Initialize(*trap, gridSystem.Get(), _camera.Get(), grade, this);
    // The same face as in the shop, priced as the shop would price it, without a buy button.
    if (auto* drawn = face->GetComponent<GameAssets::Scripts::Shop::ShopCard>())
        drawn->Initialize(*trap, card->GetGrade(), Card::Price(*trap, card->GetGrade()), false);
    cards.push_back(engine::Ref<Card>(card));
    Layout();
    return card;
}

void HorizontalCardHolder::RemoveCard(Card* card) {
    std::erase_if(cards, [card](const engine::Ref<Card>& held) { return !held || held.Get() == card; });
    engine::Transform* slot = card ? card->transform()->parent() : nullptr;
    if (slot && slot->gameObject()->CompareTag("Slot")) {
        // Untagged at once, so the row lays itself out without it before it is gone.
        slot->gameObject()->tag = "Untagged";
        engine::Object::Destroy(slot->gameObject());
    }
    Layout();
}

void HorizontalCardHolder::AddTrap(Trap* trap) { traps.push_back(engine::Ref<Trap>(trap)); }

void HorizontalCardHolder::BeginDrag(Card* card) { selectedCard = engine::Ref<Card>(card); }

void HorizontalCardHolder::EndDrag(Card* card, bool valid) {
    if (!valid) return;
    selectedCard = engine::Ref<Card>();
    RemoveCard(card);
}

void HorizontalCardHolder::UpPointer(Card*) {
    Card* card = selectedCard.Get();
    if (!card) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(card->transform());
    if (rect && tweenCardReturn)
        engine::DOLocalMove(rect, engine::Vector3::zero(), returnTime).SetEase(engine::Ease::OutBack);
    else if (rect)
        rect->SetLocalPosition(engine::Vector3::zero());
    selectedCard = engine::Ref<Card>();
}

void HorizontalCardHolder::CancelDrags() {
    for (const engine::Ref<Card>& card : cards) {
        if (card) card->CancelDrag();
    }
}

void HorizontalCardHolder::Layout() {
    // The slots sit side by side, centred on the hand.
    int live = 0;
    for (int i = 0; i < transform()->childCount(); ++i)
        live += transform()->GetChild(i)->gameObject()->CompareTag("Slot");
    int position = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* slot = transform()->GetChild(i);
        if (!slot->gameObject()->CompareTag("Slot")) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(slot);
        if (rect) rect->SetAnchoredPosition({(position - (live - 1) * 0.5f) * slotWidth, 0.0f});
        ++position;
    }
}

void HorizontalCardHolder::ResetDeck() {
    CancelDrags();
    for (const engine::Ref<Card>& card : cards) {
        if (card && card->transform()->parent())
            engine::Object::Destroy(card->transform()->parent()->gameObject());
    }
    cards.clear();
    for (const engine::Ref<Trap>& trap : traps) {
        if (trap) engine::Object::Destroy(trap->gameObject());
    }
    traps.clear();
    selectedCard = engine::Ref<Card>();
    if (GridSystem* grid = gridSystem.Get()) grid->ResetGrid();
}
