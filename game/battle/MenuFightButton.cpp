/*
 * Starts the level first and only then invokes the click event's listeners.
 */
#include "game/battle/MenuFightButton.h"

#include "game/battle/LevelController.h"

void MenuFightButton::OnClick() {
    if (levelController) levelController->StartGame();
    OnButtonClicked->Invoke();
}
