#include "game/tutorial/FingerAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBobOffset = 120.0f;
constexpr float kBobHalfPeriod = 0.5f;
constexpr float kMenuTurnDegrees = 140.0f;
constexpr float kDragTime = 1.0f;
constexpr float kDragFadeTime = 0.1f;

Vector3 OnScreen(Vector2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

void FingerAnim::EnsureComponents() {
    if (!rectTransform)
        rectTransform = engine::Ref<engine::RectTransform>(GetComponent<engine::RectTransform>());
    if (!image) image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void FingerAnim::KillSequence() {
    engine::Tween::Kill(transform());
    seq.Kill();
    seq = {};
}

void FingerAnim::PlayPingPong(Vector2 startPos, Vector2 offset) {
    EnsureComponents();
    KillSequence();
    from = startPos;
    transform()->SetPosition(OnScreen(startPos));
    if (image) image->SetColor(engine::Color::white());
    gameObject()->SetActive(true);
    seq = engine::Tween::Sequence()
              .Append(engine::DOMove(transform(), OnScreen(from - offset), kBobHalfPeriod))
              .Append(engine::DOMove(transform(), OnScreen(from), kBobHalfPeriod))
              .SetTarget(transform())
              .SetUpdate(true)
              .SetLoops(-1);
}

void FingerAnim::StartAnim(Vector2 start) {
    PlayPingPong({start.x + kBobOffset, start.y - kBobOffset}, {-kBobOffset, kBobOffset});
}

void FingerAnim::StartAnimMenu(Vector2 start) {
    EnsureComponents();
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, kMenuTurnDegrees));
    PlayPingPong({start.x, start.y + kBobOffset}, {0.0f, -kBobOffset});
}

void FingerAnim::StartDragAnim(Vector2 start, Vector2 end) {
    EnsureComponents();
    KillSequence();
    gameObject()->SetActive(true);
    transform()->SetRotation(engine::Quaternion::identity());
    transform()->SetPosition(OnScreen(start));
    if (image) image->SetColor(engine::Color::white());
    engine::Sequence drag =
        engine::Tween::Sequence().Append(engine::DOMove(transform(), OnScreen(end), kDragTime));
    if (image) drag.Append(engine::DOFade(image.Get(), 0.0f, kDragFadeTime));
    drag.Append(engine::DOMove(transform(), OnScreen(start), kDragTime));
    if (image) drag.Append(engine::DOFade(image.Get(), 1.0f, kDragFadeTime));
    seq = drag.SetTarget(transform()).SetUpdate(true).SetLoops(-1);
}

void FingerAnim::StopAnim() {
    gameObject()->SetActive(false);
    transform()->SetRotation(engine::Quaternion::identity());
    KillSequence();
}
