/*
 * Hides the button's object, then asks the level controller to start the day.
 */
#include "game/battle/FightButton.h"

#include "engine/core/GameObject.h"
#include "game/battle/LevelController.h"

void FightButton::OnClick() {
    gameObject()->SetActive(false);
    if (levelController) levelController->StartLevel();
}
