/*
 * Runs the hand of trap cards: AddCard builds a tagged slot with a card inside, and the card's
 * drag events come back here to set or clear selectedCard. A drag that ends as valid removes the
 * card with its slot, while an invalid one leaves selectedCard set for UpPointer to send back.
 * Update covers the opposite way, turning a tapped trap into a dragged card through PickUp. Layout
 * places whatever children carry the "Slot" tag, so the tag and not the cards list decides who has
 * a place in the row.
 */
#include "game/traps/HorizontalCardHolder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/traps/Card.h"
#include "game/traps/GridSystem.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapDataDatabase.h"

using GameAssets::Scripts::Traps::Trap;

void HorizontalCardHolder::Awake() { Instance = engine::Ref<HorizontalCardHolder>(this); }

void HorizontalCardHolder::OnDestroy() {
    // Clears the shared reference only while it still points here, so a holder that has since
    // taken over Instance stays registered.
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
    // A template without a Card component, or the plain rectangle, gets one here, so the event
    // hookups below have a card to work on.
    Card* card = face->GetComponent<Card>();
    if (!card) card = face->AddComponent<Card>();
    card->BeginDragEvent.Add(this, &HorizontalCardHolder::BeginDrag);
    card->EndDragEvent.Add(this, &HorizontalCardHolder::EndDrag);
    card->PointerUpEvent.Add(this, &HorizontalCardHolder::UpPointer);
    card->Initialize(*trap, gridSystem.Get(), _camera.Get(), grade, this);
    cards.push_back(engine::Ref<Card>(card));
    Layout();
    return card;
}

Card* HorizontalCardHolder::AddCardAndSelect(int index, int grade) {
    Card* card = AddCard(index, grade);
    if (!card) return nullptr;
    // AddCard has already laid the row out, so this move comes after it; the other way round
    // Layout would still shift the slot, and the card with it, away from the pointer.
    card->transform()->SetPosition(engine::Input::mousePosition());
    card->BeginDrag();
    return card;
}

void HorizontalCardHolder::Update() {
    // Taps on the grid pick traps up between days only: a paused game or a drag under way takes none.
    if (!engine::Input::GetMouseButtonDown(0) || engine::Time::timeScale <= 0.0f) return;
    for (const engine::Ref<Card>& card : cards) {
        if (card && card->isDragging) return;
    }
    // A tap on a button over the wall (the speed switch, the settings) is the button's alone.
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events && events->IsPointerOverGameObject())
        return;
    if (Trap* trap = TappedTrap()) PickUp(trap);
}

Trap* HorizontalCardHolder::TappedTrap() const {
    if (!_camera) return nullptr;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(_camera->ScreenPointToRay(engine::Input::mousePosition()), hit))
        return nullptr;
    Trap* trap = hit.collider ? hit.collider->gameObject()->GetComponentInParent<Trap>() : nullptr;
    // Only the hand's own placed traps.
    for (const engine::Ref<Trap>& placed : traps) {
        // A tap on something that is no trap leaves trap null; should that equal a dead entry
        // here, the result is still null.
        if (placed.Get() == trap) return trap;
    }
    return nullptr;
}

// Turns a placed trap back into a card. The order matters: the trap leaves the list, its cells are
// freed and its coroutines stop before the object is destroyed and the new card starts its drag.
bool HorizontalCardHolder::PickUp(Trap* trap) {
    if (!trap || trap->Active()) return false;
    // Type and grade are copied out first, as the trap is given up for destruction before the card
    // is made from them.
    const int index = trap->index;
    const int grade = trap->_grade;
    std::erase_if(traps, [trap](const engine::Ref<Trap>& placed) { return !placed || placed.Get() == trap; });
    // Its cells are free before the card's first look at the grid.
    if (GridSystem* grid = gridSystem.Get()) grid->MarkAreaFree(trap->_startCell, trap->_cells);
    trap->StopAllCoroutines();
    engine::Object::Destroy(trap->gameObject());
    if (Card* card = AddCardAndSelect(index, grade)) card->MarkPickedUp();
    return true;
}

void HorizontalCardHolder::RemoveCard(Card* card) {
    // Entries whose card has already gone are swept out together with the one asked for.
    std::erase_if(cards, [card](const engine::Ref<Card>& held) { return !held || held.Get() == card; });
    engine::Transform* slot = card ? card->transform()->parent() : nullptr;
    // The tag check keeps a card with some other parent from taking that parent down with it.
    if (slot && slot->gameObject()->CompareTag("Slot")) {
        // Untagged at once, so the row lays itself out without it before it is gone.
        slot->gameObject()->tag = "Untagged";
        engine::Object::Destroy(slot->gameObject());
    }
    Layout();
}

void HorizontalCardHolder::AddTrap(Trap* trap) { traps.push_back(engine::Ref<Trap>(trap)); }

void HorizontalCardHolder::BeginDrag(Card* card) { selectedCard = engine::Ref<Card>(card); }

// An invalid end changes nothing, so the card keeps its slot and stays selected for UpPointer. A
// valid end clears the selection first, which leaves a later UpPointer with nothing to return.
void HorizontalCardHolder::EndDrag(Card* card, bool valid) {
    if (!valid) return;
    selectedCard = engine::Ref<Card>();
    RemoveCard(card);
}

// Works on selectedCard rather than on the card passed in. Local zero is the card's resting place
// in its slot, so the return needs no knowledge of where the slot lies in the row.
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
    // The slots sit side by side, centred on the hand; a row wider than the hand closes up so the cards
    // overlap rather than run off its ends.
    int live = 0;
    for (int i = 0; i < transform()->childCount(); ++i)
        live += transform()->GetChild(i)->gameObject()->CompareTag("Slot");
    const auto* area = dynamic_cast<const engine::RectTransform*>(transform());
    // The distance left for the card centres once half a card is kept free at both ends; zero when
    // the hand has no rectangle, which makes the step below fall back to the full slot width.
    const float room = area ? area->rect().width - slotWidth : 0.0f;
    // Five cards in a hand 800 wide have room 610, so the step is min(190, 610 / 4) = 152.5. The
    // centres then run from -305 to 305, and with half a card of 95 beyond them the row ends
    // exactly at -400 and 400. A single card skips the division by zero.
    const float step =
        live > 1 && room > 0.0f ? std::min(slotWidth, room / static_cast<float>(live - 1)) : slotWidth;
    int position = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
        engine::Transform* slot = transform()->GetChild(i);
        if (!slot->gameObject()->CompareTag("Slot")) continue;
        auto* rect = dynamic_cast<engine::RectTransform*>(slot);
        if (rect) rect->SetAnchoredPosition({(position - (live - 1) * 0.5f) * step, 0.0f});
        ++position;
    }
}

// Drags are cancelled while the cards are still listed, since CancelDrags walks that list. Traps
// go without freeing their cells one by one, because the grid is reset as a whole at the end.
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
