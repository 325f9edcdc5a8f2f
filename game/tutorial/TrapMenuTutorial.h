#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class BuyTrapController;
class SpotlightOverlay;

namespace GameAssets::Scripts::Controllers {

// The trap unlocks' lesson, at a return to the menu after a lost run once the gun's lesson is done and
// the bank covers a trap unlock: the finger points at the traps tab, swipes over the list, and once the
// list is scrolled down the spotlight shows the last card's buy button. Runs while the saved
// "tutorialTrap" is true.
class TrapMenuTutorial : public engine::Behaviour {
public:
    static constexpr float menuRadius = 0.0f;
    static constexpr float buyRadius = 0.2f;
    static constexpr float swipeRise = 250.0f;  // pixels of the reference screen
    static constexpr float lowerHalf = 0.5f;

    // Set by the scene builder.
    engine::Ref<engine::Button> trapsTabButton;
    engine::Ref<SpotlightOverlay> spotlightOverlay;
    engine::Ref<engine::RectTransform> trapsViewport;
    engine::Ref<engine::ScrollRect> trapsScrollRect;
    engine::Ref<BuyTrapController> buyTrapController;
    int cheapestTrapCost = 750;

    void Awake() override;
    void OnDestroy() override;

    bool ConditionsMet() const;
    // Back from a lost run with the conditions met, waiting for the menu to show.
    bool IsWaiting() const { return waiting_; }

private:
    void OnReturnToMenuAfterDeath();
    engine::Routine PointAtTabOnceShown();
    void OnTrapsTabClicked();
    void OnScrollChanged(engine::Vector2 pos);
    void OnBuy();
    void FinishTutorial();
    void Unsubscribe();

    bool waiting_ = false;
    engine::Ref<engine::Button> buyButton_;
};

}  // namespace GameAssets::Scripts::Controllers
