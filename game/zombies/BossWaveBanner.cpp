/*
 * Plays the boss banner as one tween sequence: Show switches the content on, and the end of the
 * sequence switches it off. The content's active state doubles as the busy flag, so a Show during
 * a run is ignored.
 */
#include "game/zombies/BossWaveBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/device/Haptics.h"
#include "engine/tween/TweenShortcuts.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/SavedFlag.h"

void BossWaveBanner::Awake() {
    Instance = engine::Ref<BossWaveBanner>(this);
    if (content) content->SetActive(false);
}

bool BossWaveBanner::IsShowing() const { return content && content->activeSelf(); }

void BossWaveBanner::Show() {
    if (!content || IsShowing()) return;
    content->SetActive(true);
    if (SavedFlag(Fenn::Key_Save::vibration)) engine::Haptics::LightTap();
    const float width = static_cast<float>(engine::Screen::width());
    // The ribbons start one screen width out on opposite sides and both slide to x = 0.
    if (ribbonLeft) ribbonLeft->SetAnchoredPosition({-width, 0.0f});
    if (ribbonRight) ribbonRight->SetAnchoredPosition({width, 0.0f});
    if (flash) flash->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    seq.Kill();

    // With a scale of 1.5, d is 0.75 s: the slide takes 0.75 s, the two flashes 1.5 s and the
    // closing hold 0.75 s, 3 s in all.
    const float d = durationScale * 0.5f;
    seq = engine::Tween::Sequence().SetTarget(this);
    if (ribbonLeft)
        seq.Append(engine::DOAnchorPosX(ribbonLeft.Get(), 0.0f, d).SetEase(engine::Ease::OutCubic));
    if (ribbonRight)
        seq.Join(engine::DOAnchorPosX(ribbonRight.Get(), 0.0f, d).SetEase(engine::Ease::OutCubic));
    if (flash) {
        for (int i = 0; i < 2; ++i) {
            seq.Append(engine::DOFade(flash.Get(), 1.0f, d * 0.5f));
            seq.Append(engine::DOFade(flash.Get(), 0.0f, d * 0.5f));
        }
    }
    seq.AppendInterval(d);
    seq.OnComplete(this, [this] {
        if (content) content->SetActive(false);
    });
}
