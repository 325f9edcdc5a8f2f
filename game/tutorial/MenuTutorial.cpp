#include "game/tutorial/MenuTutorial.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/MenuFightButton.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/ResetButton.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/UpgradeGunValueButton.h"
#include "game/tutorial/SpotlightOverlay.h"

namespace GameAssets::Scripts::Controllers {
namespace {

engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? dynamic_cast<engine::RectTransform*>(component->transform()) : nullptr;
}

// The lesson's level: one level of the parameter, whatever the banked money, and nothing past the
// parameter's last level or the last grade.
void GrantLevel(GunUpgradeSystem& gun, int id) {
    int* level = id == GunUpgradeSystem::damageId ? &gun.damageUpgrades
                 : id == GunUpgradeSystem::ammoId ? &gun.ammoUpgrades
                 : id == GunUpgradeSystem::reloadId ? &gun.reloadUpgrades
                                                    : nullptr;
    if (!level || gun.currentGrade >= GunUpgradeSystem::finalGrade || *level >= GunUpgradeSystem::maxLevel) return;
    ++*level;
    if (!gun.AdvanceGrade()) gun.RecalculateStats();
}

}  // namespace

void MenuTutorial::Awake() {
    if (!SavedFlag(Fenn::Key_Save::tutorialGun)) {
        gameObject()->SetActive(false);
        return;
    }
    ResetButton::OnReset->Add(this, &MenuTutorial::OnFirstReturnToMenu);
}

// The reset raises its notice as the yard is cleared; the menu and its tabs come back a moment later.
void MenuTutorial::OnFirstReturnToMenu() {
    if (!waiting_) StartCoroutine(PointAtTabOnceShown());
}

engine::Routine MenuTutorial::PointAtTabOnceShown() {
    waiting_ = true;
    co_await engine::Wait::Until(
        [this] { return !weaponsTabButton || weaponsTabButton->gameObject()->activeInHierarchy(); });
    waiting_ = false;
    PointAtTab();
}

void MenuTutorial::PointAtTab() {
    if (!spotlightOverlay || !weaponsTabButton ||
        !spotlightOverlay->ShowSpotlightForMenu(RectOf(weaponsTabButton.Get()), menuRadius, true)) {
        FinishTutorial();
        return;
    }
    showing_ = true;
    engine::Debug::Log("Gun tutorial: the weapons tab");
    weaponsTabButton->onClick.AddListener(this, &MenuTutorial::OnWeaponsTabOpened);
    LowerPanelChoiceHandler::SwitchedPage->Add(this, &MenuTutorial::FinishTutorial);
    MenuFightButton::OnButtonClicked->Add(this, &MenuTutorial::FinishTutorial);
}

// The tab's own click has switched the page already, which ended the tutorial's early exits and saved
// it as done; the upgrade is still shown, and ends at its click.
void MenuTutorial::OnWeaponsTabOpened() {
    weaponsTabButton->onClick.RemoveListener(this, &MenuTutorial::OnWeaponsTabOpened);
    spotlightOverlay->HideSpotlight();
    GunUpgradeSystem* gun = upgradeButton ? upgradeButton->_gunUpgradeSystem.Get() : nullptr;
    // Nothing left to buy of that parameter, or no button to press: the lesson has nothing to show.
    if (!gun || gun->CanUpgrade(upgradeButton->parameter) ||
        !spotlightOverlay->ShowSpotlightForMenu(RectOf(upgradeButton.Get()), menuRadius, true)) {
        FinishTutorial();
        return;
    }
    showing_ = true;
    engine::Debug::Log("Gun tutorial: the upgrade");
    markAtShow_ = LevelMark();
    if (GunUpgradeSystem::Money() < upgradeButton->GetCost()) {
        upgradeButton->SetFree();
        free = true;
    }
    if (engine::Button* button = upgradeButton->button())
        button->onClick.AddListener(this, &MenuTutorial::OnFreeUpgradeClicked);
    // Leaving the page leaves the finger pointing at nothing: it goes, and the price comes back.
    LowerPanelChoiceHandler::SwitchedPage->Add(this, &MenuTutorial::ClickedUpgrade);
    MenuFightButton::OnButtonClicked->Add(this, &MenuTutorial::ClickedUpgrade);
}

// The button binds its own handler when its page first shows, which may be after this listener, so
// the lesson decides once the click is over: a click that raised the level was paid; any other click
// on the taught upgrade gets its one level free, unless a rewarded ad for it is on its way (that ad
// pays).
void MenuTutorial::OnFreeUpgradeClicked() {
    if (engine::Button* button = upgradeButton ? upgradeButton->button() : nullptr)
        button->onClick.RemoveListener(this, &MenuTutorial::OnFreeUpgradeClicked);
    StartCoroutine(DecideAfterClick());
}

engine::Routine MenuTutorial::DecideAfterClick() {
    co_await engine::Wait::Frame();
    GunUpgradeSystem* gun = upgradeButton ? upgradeButton->_gunUpgradeSystem.Get() : nullptr;
    const bool paid = LevelMark() != markAtShow_;
    if (gun && !paid && !upgradeButton->AwaitingReward()) GrantLevel(*gun, upgradeButton->parameter);
    ClickedUpgrade();
}

void MenuTutorial::ClickedUpgrade() {
    if (upgradeButton) {
        if (engine::Button* button = upgradeButton->button())
            button->onClick.RemoveListener(this, &MenuTutorial::OnFreeUpgradeClicked);
        if (free) upgradeButton->ReturnToNormal();
    }
    free = false;
    FinishTutorial();
}

void MenuTutorial::FinishTutorial() {
    Unsubscribe();
    if (spotlightOverlay) spotlightOverlay->HideSpotlight();
    showing_ = false;
    Fenn::Saves::Bool[Fenn::Key_Save::tutorialGun].SetValue(false);
    Fenn::Saves::Commit();
}

int MenuTutorial::LevelMark() const {
    const GunUpgradeSystem* gun = upgradeButton ? upgradeButton->_gunUpgradeSystem.Get() : nullptr;
    return gun ? gun->GetCurrentGrade() * 100 + gun->GetLevelByID(upgradeButton->parameter) : 0;
}

void MenuTutorial::Unsubscribe() {
    ResetButton::OnReset->Remove(this, &MenuTutorial::OnFirstReturnToMenu);
    if (weaponsTabButton) weaponsTabButton->onClick.RemoveListener(this, &MenuTutorial::OnWeaponsTabOpened);
    for (int n = LowerPanelChoiceHandler::SwitchedPage->Count(); n > 0; --n) {
        LowerPanelChoiceHandler::SwitchedPage->Remove(this, &MenuTutorial::FinishTutorial);
        LowerPanelChoiceHandler::SwitchedPage->Remove(this, &MenuTutorial::ClickedUpgrade);
    }
    for (int n = MenuFightButton::OnButtonClicked->Count(); n > 0; --n) {
        MenuFightButton::OnButtonClicked->Remove(this, &MenuTutorial::FinishTutorial);
        MenuFightButton::OnButtonClicked->Remove(this, &MenuTutorial::ClickedUpgrade);
    }
}

void MenuTutorial::OnDestroy() { Unsubscribe(); }

}  // namespace GameAssets::Scripts::Controllers
