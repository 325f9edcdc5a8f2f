/*
 * Runs a pop-up from hidden to open and back. Appear locks the buttons, takes the pause, plays a
 * tween sequence bound to this window and unlocks the buttons from its last callback; ResetAll
 * undoes all of it and ends with OnClose. The flag behind HoldPause keeps the requests paired.
 */
#include "game/menu/PopUpWindow.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/core/TimeQueue.h"
#include "game/menu/Sound.h"

namespace GameAssets::Scripts::UI {

using engine::Color;
using engine::Vector3;
using Fenn::TimeQueue;

void PopUpWindow::Initialize() {
    if (blackout) blackout->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    if (window) window->SetLocalScale(Vector3::zero());
    gameObject()->SetActive(false);
}

void PopUpWindow::Appear() {
    BeforeAppear();
    if (!effect) HoldPause(true);
    gameObject()->SetActive(true);
    open_ = true;
    if (playSoundOnAppear) Sound::PlaySFX(soundKey);

    // A second Appear restarts the animation from where the window stands now.
    engine::Tween::Kill(this);
    // SetUpdate(true) runs the sequence on unscaled time; on scaled time the pause taken above
    // would freeze it.
    engine::Sequence pop = engine::Tween::Sequence().SetTarget(this).SetUpdate(true);
    if (blackout) pop.Insert(0.0f, engine::DOFade(blackout.Get(), blackoutAlpha, fadeTime));
    if (window) {
        pop.Insert(0.0f, engine::DOScale(window.Get(), 1.1f, growTime));
        pop.Insert(growTime, engine::DOScale(window.Get(), 1.0f, settleTime));
    }
    // Fires at 0.35 + 0.25 = 0.6 s, just as the blackout's fade ends.
    pop.InsertCallback(growTime + settleTime, this, [this] { AfterAppear(); });
}

void PopUpWindow::BeforeAppear() {
    SetButtonsInteractable(false);
    if (effect) effect->SetActive(true);
}

void PopUpWindow::AfterAppear() { SetButtonsInteractable(true); }

void PopUpWindow::ResetAll() {
    // Also drops a pending AfterAppear, so closing halfway does not unlock the buttons afterwards.
    engine::Tween::Kill(this);
    if (blackout) blackout->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    if (window) window->SetLocalScale(Vector3::zero());
    gameObject()->SetActive(false);
    open_ = false;
    if (effect) {
        effect->SetActive(false);
    } else {
        HoldPause(false);
    }
    if (OnClose) OnClose();
}

// A window destroyed while open would otherwise leave its pause request in the queue.
void PopUpWindow::OnDestroy() { HoldPause(false); }

void PopUpWindow::SetButtonsInteractable(bool value) {
    for (const auto& button : buttons) {
        if (button) button->SetInteractable(value);
    }
}

void PopUpWindow::HoldPause(bool hold) {
    if (hold == pausing_) return;
    pausing_ = hold;
    if (hold) {
        TimeQueue::AddChange(TimeQueue::TimeType::Pause);
    } else {
        TimeQueue::RemoveChange(TimeQueue::TimeType::Pause);
    }
}

}  // namespace GameAssets::Scripts::UI
