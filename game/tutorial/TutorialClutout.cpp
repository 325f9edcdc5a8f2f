/*
 * Shows a cut-out hint around one button and takes it down again. StartTutorial fades the images
 * in, turns the listed raycasters off and leaves the finger to a coroutine, which also makes the
 * button usable after a short delay. ResetAll must follow each successful start, since it is what
 * turns the raycasters back on.
 */
#include "game/tutorial/TutorialClutout.h"

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/menu/ChangingParents.h"

using engine::Vector2;

namespace {

constexpr float kSpawnDelay = 0.1f;
constexpr float kFingerShift = 30.0f;
constexpr float kFingerSwing = 60.0f;
constexpr float kFingerHalfPeriod = 0.5f;

}  // namespace

void TutorialClutout::ClearImages() {
    const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    for (engine::Image* image : {circle.Get(), fade.Get(), cutout.Get()})
        if (image) image->SetColor(clear);
}

void TutorialClutout::SetRaycasters(bool enabled) {
    for (const auto& raycaster : raycasters)
        if (raycaster) raycaster->SetEnabled(enabled);
}

bool TutorialClutout::StartTutorial(Vector2 position, engine::Transform* newParent, engine::Button* button) {
    if (cheatpanel && cheatpanel->activeSelf()) {
        if (button) button->SetInteractable(true);
        return false;
    }
    // Every fade starts from zero alpha, even when an earlier run left the images visible.
    ClearImages();
    gameObject()->SetActive(true);
    if (circle) {
        // The parent changes first because an anchored position is measured against the current
        // parent.
        if (auto* mover = circle->GetComponent<ChangingParents>()) mover->ChangeParents(newParent, false);
        circle->rectTransform()->SetAnchoredPosition(position);
        engine::DOFade(circle.Get(), circleAlpha, fadeTime);
    }
    if (fade) engine::DOFade(fade.Get(), fadeAlpha, fadeTime);
    if (cutout) engine::DOFade(cutout.Get(), cutoutAlpha, fadeTime);
    active_ = true;
    SetRaycasters(false);
    StartCoroutine(SpawnFinger(position, engine::Ref<engine::Transform>(newParent),
                               engine::Ref<engine::Button>(button)));
    return true;
}

engine::Routine TutorialClutout::SpawnFinger(Vector2 position, engine::Ref<engine::Transform> newParent,
                                             engine::Ref<engine::Button> button) {
    co_await engine::Wait::SecondsRealtime(kSpawnDelay);
    engine::GameObject* spawned =
        fingerTemplate ? engine::Instantiate(fingerTemplate, newParent.Get()) : nullptr;
    finger = engine::Ref<engine::RectTransform>(spawned ? spawned->GetComponent<engine::RectTransform>()
                                                        : nullptr);
    // Comes before the finger check, so a missing template costs the hint its finger but never
    // locks the button.
    if (button) button->SetInteractable(true);
    if (!finger) co_return;
    // For position (100, 200) the finger rests at (130, 170) and swings out to (190, 110), taking
    // half a second each way.
    const Vector2 rest{position.x + kFingerShift, position.y - kFingerShift};
    const Vector2 away{rest.x + kFingerSwing, rest.y - kFingerSwing};
    finger->SetAnchoredPosition(away);
    // This older hint moves on the game clock, unlike the spotlight's finger.
    seq = engine::Tween::Sequence()
              .Append(engine::DOAnchorPos(finger.Get(), rest, kFingerHalfPeriod))
              .Append(engine::DOAnchorPos(finger.Get(), away, kFingerHalfPeriod))
              .SetLoops(-1);
}

void TutorialClutout::ResetAll() {
    SetRaycasters(true);
    ClearImages();
    if (finger || seq) {
        if (finger) {
            // The tweens stop before the object goes, so none is left moving a destroyed rect.
            engine::Tween::Kill(finger.Get());
            engine::Object::Destroy(finger->gameObject());
        }
        seq.Kill();
        finger = nullptr;
        seq = {};
    }
    if (circle)
        if (auto* mover = circle->GetComponent<ChangingParents>()) mover->Return();
    active_ = false;
    gameObject()->SetActive(false);
}
