/*
 * Takes a press through one of two routes to the same ResetAll. The ad route sets waiting_, holds
 * a pause and resets from the ad's callback; the rating route resets at once. ResetAll clears the
 * run's parts in a fixed order, then lifts the wait and the pause and tells the listeners of
 * OnReset.
 */
#include "game/menu/ResetButton.h"

#include "framework/core/TimeQueue.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MoneyController.h"
#include "game/battle/PublisherSample.h"
#include "game/battle/SavedFlag.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/zombies/EnemySpawner.h"
#include "sdk/publisher/HVRatePopup.h"

using Fenn::TimeQueue;

void ResetButton::Reset() {
    if (waiting_) return;
    // The rating is asked only of a player in the sample whose showedReview flag is not yet set;
    // everyone else gets the ad.
    if (SavedFlag(Fenn::Key_Save::showedReview) || !PublisherSample::IsPlayerSample(PublisherSample::newZombies)) {
        waiting_ = true;
        HoldPause(true);
        // The callback can outlive the button, so it holds a Ref and checks it. The ad's result is
        // ignored: the reset follows whatever it was.
        engine::Ref<ResetButton> self(this);
        Fenn::Ads::Interstitial::Show("lose", false, [self](Fenn::InterstitialResult) {
            if (ResetButton* button = self.Get()) button->ResetAll();
        });
        return;
    }
    HV::HVRatePopup::Show(-1);
    if (auto* item = Fenn::Saves::Bool.Find(Fenn::Key_Save::showedReview)) item->SetValue(true);
    ResetAll();
}

void ResetButton::ResetAll() {
    if (HealthController* health = HealthController::Instance->Get()) health->ResetHealth();
    if (MoneyController* money = MoneyController::Instance->Get()) money->ResetMoney();
    if (spawner) spawner->ResetEnemies();
    if (HorizontalCardHolder* hand = deck ? deck.Get() : HorizontalCardHolder::Instance->Get()) hand->ResetDeck();
    if (GridSystem* grid = gridSystem ? gridSystem.Get() : GridSystem::Instance->Get()) grid->ResetGrid();
    // Closed once the yard is empty, and before the level goes back to the menu, which hides the
    // battle's canvas that the end window shows again as it closes.
    if (windowToClose && windowToClose->IsOpen()) windowToClose->ResetAll();
    if (levelController) levelController->ResetLevel();
    waiting_ = false;
    // Does nothing after the rating route, which took no pause.
    HoldPause(false);
    OnReset->Invoke();
}

void ResetButton::OnDestroy() { HoldPause(false); }

void ResetButton::HoldPause(bool hold) {
    if (hold == pausing_) return;
    pausing_ = hold;
    if (hold) {
        TimeQueue::AddChange(TimeQueue::TimeType::Pause);
    } else {
        TimeQueue::RemoveChange(TimeQueue::TimeType::Pause);
    }
}
