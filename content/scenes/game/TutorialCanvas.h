#pragma once

#include "content/scenes/game/Screens.h"

class FingerAnim;
class SpotlightOverlay;

namespace content::game {

// The canvas above everything that the tutorials use: the spotlight overlay with its finger beside it,
// and the hint line in its panel. Everything on it starts hidden; a tutorial shows what it needs.
struct TutorialCanvas {
    engine::Transform* canvas = nullptr;
    SpotlightOverlay* spotlightOverlay = nullptr;
    FingerAnim* finger = nullptr;
    engine::Text* hintText = nullptr;
};

// With ZD_SPOTLIGHT_PREVIEW=fight in the environment (screenshots and manual checks only), the
// spotlight opens over the menu's FIGHT button once the menu is laid out.
TutorialCanvas BuildTutorialCanvas(const MainMenuScreen& menu);

}  // namespace content::game
