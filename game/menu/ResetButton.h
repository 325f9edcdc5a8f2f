#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/ButtonHandler.h"
#include "game/menu/PopUpWindow.h"

class LevelController;
class EnemySpawner;
class GridSystem;
class HorizontalCardHolder;
namespace HV {
class HVRatePopup;
}

// Ends the run and brings the game back to the main menu, after the interstitial "lose" or, once
// for players of the sample "NewZombies", the rating popup. One reset at a time: a second press while
// one waits for its ad does nothing. The game stays paused while the ad shows; the yard is cleared
// before the window that asked for the reset closes, so no zombie walks in between.
class ResetButton : public Fenn::ButtonHandler {
public:
    static inline engine::Static<engine::Event<>> OnReset;

    // Set by the scene builder.
    engine::Ref<LevelController> levelController;
    engine::Ref<EnemySpawner> spawner;
    // The hand and the grid; the scene's own when not set.
    engine::Ref<HorizontalCardHolder> deck;
    engine::Ref<GridSystem> gridSystem;
    engine::Ref<HV::HVRatePopup> popup;
    // The window the reset closes once the run is cleared (the end window, the settings).
    engine::Ref<GameAssets::Scripts::UI::PopUpWindow> windowToClose;

    void Reset();
    void ResetAll();
    // A reset is waiting for its interstitial.
    bool IsWaiting() const { return waiting_; }

    void OnDestroy() override;

protected:
    void OnClick() override { Reset(); }

private:
    void HoldPause(bool hold);

    bool waiting_ = false;
    bool pausing_ = false;
};
