#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"

class Card;
class GridSystem;
class TrapDataDatabase;
struct TrapData;
namespace GameAssets::Scripts::Traps {
class Trap;
}

// The player's hand along the bottom of the screen: the bought trap cards in a row of slots, and the
// traps placed from them.
class HorizontalCardHolder : public engine::Behaviour {
public:
    static constexpr float slotWidth = 190.0f;
    static constexpr float returnTime = 0.15f;

    static inline engine::Static<engine::Ref<HorizontalCardHolder>> Instance;

    // Set by the scene builder.
    std::shared_ptr<const TrapDataDatabase> trapDatabase;
    engine::Ref<GridSystem> gridSystem;
    engine::Ref<engine::Camera> _camera;
    // A card's object with its face; a plain rectangle when there is none.
    engine::Prefab cardTemplate;
    bool tweenCardReturn = true;

    engine::Ref<Card> selectedCard;
    std::vector<engine::Ref<GameAssets::Scripts::Traps::Trap>> traps;
    std::vector<engine::Ref<Card>> cards;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A bought card joins the hand as its last slot; an unknown type is refused with a log line.
    Card* AddCard(int index, int grade);
    // The same with the card under the pointer, already being dragged (a placed trap picked up).
    Card* AddCardAndSelect(int index, int grade);
    // A placed trap tapped between days goes back to the hand as a card being dragged, freeing its
    // cells; a trap locked for the wave stays. False when it stays.
    bool PickUp(GameAssets::Scripts::Traps::Trap* trap);
    void RemoveCard(Card* card);
    void AddTrap(GameAssets::Scripts::Traps::Trap* trap);
    // Cancels a drag under way (a window opened over the hand).
    void CancelDrags();
    // The run reset: no card in the hand, no trap on the grid.
    void ResetDeck();

private:
    void BeginDrag(Card* card);
    void EndDrag(Card* card, bool valid);
    void UpPointer(Card* card);
    void Layout();
    // The placed trap under a tap of this frame, if any.
    GameAssets::Scripts::Traps::Trap* TappedTrap() const;
};
