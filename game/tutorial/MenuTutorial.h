#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class SpotlightOverlay;
class UpgradeGunValueButton;

namespace GameAssets::Scripts::Controllers {

// The gun's lesson, at the first return to the menu after a lost run: the finger points at the
// weapons tab, then at one gun upgrade, which is free when the banked money cannot pay for it. Runs
// while the saved "tutorialGun" is true; pressing Fight or switching page before the tab ends it.
class MenuTutorial : public engine::Behaviour {
public:
    static constexpr float menuRadius = 0.0f;

    // Set by the scene builder.
    engine::Ref<engine::Button> weaponsTabButton;
    engine::Ref<UpgradeGunValueButton> upgradeButton;
    engine::Ref<SpotlightOverlay> spotlightOverlay;

    bool free = false;

    void Awake() override;
    void OnDestroy() override;

    // Pointing at the tab or at the upgrade.
    bool IsShowing() const { return showing_; }
    // Back from a lost run, waiting for the menu to show before pointing at the tab.
    bool IsWaiting() const { return waiting_; }

private:
    void OnFirstReturnToMenu();
    engine::Routine PointAtTabOnceShown();
    void PointAtTab();
    void OnWeaponsTabOpened();
    void OnFreeUpgradeClicked();
    engine::Routine DecideAfterClick();
    void ClickedUpgrade();
    void FinishTutorial();
    void Unsubscribe();
    int LevelMark() const;

    bool showing_ = false;
    bool waiting_ = false;
    // The upgrade's grade and level when its step showed: a click that raised them was paid.
    int markAtShow_ = 0;
};

}  // namespace GameAssets::Scripts::Controllers
