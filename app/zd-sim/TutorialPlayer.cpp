/*
 * Turns what the tutorial shows into one move per call: a tap in the middle of the screen during
 * an explanation, a tap at the spotlight's hole, or a drag along the finger's path. A move ends in
 * Settle, so the game has run on before the caller asks again. Taps go through the caller's
 * function, drags straight to the driver.
 */
#include "app/zd-sim/TutorialPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/SavedFlag.h"
#include "game/tutorial/FingerAnim.h"
#include "game/tutorial/MenuTutorial.h"
#include "game/tutorial/SpotlightOverlay.h"
#include "game/tutorial/TrapMenuTutorial.h"
#include "game/tutorial/TutorialManager.h"

namespace sim {

namespace {

// Frames after a move: the page switch, the shop's cards or the hand settle.
constexpr int kSettleFrames = 20;

}  // namespace

bool TutorialPlayer::Starting() {
    const TutorialManager* manager = TutorialManager::instance->Get();
    if (manager && manager->currentStep == TutorialStep::None && SavedFlag(Fenn::Key_Save::tutorial)) return true;
    const engine::GameObject* lesson = engine::GameObject::Find("Menu Tutorial");
    const auto* gun = lesson ? lesson->GetComponent<GameAssets::Scripts::Controllers::MenuTutorial>() : nullptr;
    const engine::GameObject* trapLesson = engine::GameObject::Find("Trap Menu Tutorial");
    const auto* traps =
        trapLesson ? trapLesson->GetComponent<GameAssets::Scripts::Controllers::TrapMenuTutorial>() : nullptr;
    // Either lesson object may be absent from the scene, so its pointer is tested before IsWaiting
    // is asked.
    return (gun && gun->IsWaiting()) || (traps && traps->IsWaiting());
}

void TutorialPlayer::Settle(int& frames) {
    driver_.Frames(kSettleFrames);
    frames += kSettleFrames;
}

bool TutorialPlayer::Step(const Tap& tap, int& frames) {
    const TutorialManager* manager = TutorialManager::instance->Get();
    const SpotlightOverlay* overlay = manager ? manager->spotlightOverlay.Get() : nullptr;
    if (!overlay) return false;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Asked before the hole is looked at: an explanation is passed by a tap in the middle,
    // wherever the hole lies.
    if (manager->IsExplaining()) {
        tap(width * 0.5f, height * 0.5f);
        ++taps;
        Settle(frames);
        return true;
    }
    // The centre is a fraction of the screen: on 540 by 960, a centre of (0.5, 0.25) gives the
    // point (270, 240).
    const engine::Vector2 hole{overlay->center.x * width, overlay->center.y * height};
    if (overlay->gameObject()->activeInHierarchy()) {
        // The first call with a held zombie finds the count at 0, taps and leaves it at 1; the
        // next returns false without a tap. A call here with no zombie held sets the count back to
        // 0.
        if (!manager->IsHoldingZombie()) {
            zombieTaps_ = 0;
        } else if (zombieTaps_++ > 0) {
            return false;
        }
        tap(hole.x, hole.y);
        ++taps;
        Settle(frames);
        return true;
    }
    const FingerAnim* finger = overlay->finger.Get();
    if (!finger || !finger->gameObject()->activeInHierarchy()) return false;
    if (finger->IsDragging()) {
        driver_.Drag(finger->DragStart(), finger->DragEnd());
        // The drag counts as 8 frames and Settle adds 20, so a dragged move adds 28 to frames.
        frames += 8;
        ++drags;
    } else {
        // The menu's pointer: no overlay, the hole's centre still marks the target.
        tap(hole.x, hole.y);
        ++taps;
    }
    Settle(frames);
    return true;
}

}  // namespace sim
