/*
 * Moves the tutorial finger with one endless tween sequence at a time. The two tap hints compute a
 * resting point and an offset and share PlayPingPong, while the drag hint builds its own sequence.
 * Each start kills the previous sequence before placing the finger, and StopAnim hides it. The
 * finger object does the travelling; a picture hung below it as a child is shifted separately so
 * that the drawn tip meets the target.
 */
#include "game/tutorial/FingerAnim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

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

// Also clears dragging_, so StartDragAnim must set it after this call.
void FingerAnim::KillSequence() {
    dragging_ = false;
    engine::Tween::Kill(transform());
    seq.Kill();
    seq = {};
}

float FingerAnim::CanvasScale() const {
    const engine::Canvas* canvas = image ? image->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

// The bob's offsets are pixels of the reference screen: on a smaller screen they shrink with the
// canvas. A bob that would take the fingertip off the screen (a target near an edge) is moved back
// onto it whole.
Vector2 FingerAnim::KeepOnScreen(Vector2 startPos, Vector2 offset) {
    // The other end of the bob. Both ends are tested, but one shift moves them together: on a
    // width of 1080, ends at 1000 and 1120 give a shift of -40 and become 960 and 1080.
    const Vector2 far = startPos - offset;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    Vector2 shift{0.0f, 0.0f};
    if (const float right = std::max(startPos.x, far.x); right > width) shift.x = width - right;
    // Counts the shift already made and replaces it, so a bob wider than the screen is aligned to
    // the left edge.
    if (const float left = std::min(startPos.x, far.x); left + shift.x < 0.0f) shift.x = -left;
    if (const float top = std::max(startPos.y, far.y); top > height) shift.y = height - top;
    if (const float bottom = std::min(startPos.y, far.y); bottom + shift.y < 0.0f) shift.y = -bottom;
    return startPos + shift;
}

engine::Transform* FingerAnim::Picture() const {
    engine::Transform* picture = image ? image->transform() : nullptr;
    // Null when the image sits on the finger itself or is not its direct child; moving it
    // separately is then skipped.
    return picture && picture != transform() && picture->parent() == transform() ? picture : nullptr;
}

void FingerAnim::PlacePicture(Vector2 tipOffset) {
    engine::Transform* picture = Picture();
    if (!picture) return;
    // Reads the finger's current position, so the finger must be placed before this is called.
    const Vector3 at = transform()->position();
    picture->SetPosition({at.x + tipOffset.x, at.y + tipOffset.y, at.z});
}

void FingerAnim::PlayPingPong(Vector2 startPos, Vector2 offset) {
    EnsureComponents();
    KillSequence();
    startPos = KeepOnScreen(startPos, offset);
    from = startPos;
    transform()->SetPosition(OnScreen(startPos));
    // The bob rests one offset from the target (startPos + offset): the drawn tip reaches back onto it.
    PlacePicture(offset);
    if (image) image->SetColor(engine::Color::white());
    gameObject()->SetActive(true);
    // Half a second out and half a second back. The target set here is what lets KillSequence find
    // the tween by transform.
    seq = engine::Tween::Sequence()
              .Append(engine::DOMove(transform(), OnScreen(from - offset), kBobHalfPeriod))
              .Append(engine::DOMove(transform(), OnScreen(from), kBobHalfPeriod))
              .SetTarget(transform())
              .SetUpdate(true)
              .SetLoops(-1);
}

void FingerAnim::StartAnim(Vector2 start) {
    EnsureComponents();
    const float bob = kBobOffset * CanvasScale();
    // With a start of (500, 800) and a canvas scale of 0.5 the bob is 60: the finger rests at
    // (560, 740) and swings out to (620, 680).
    PlayPingPong({start.x + bob, start.y - bob}, {-bob, bob});
}

void FingerAnim::StartAnimMenu(Vector2 start) {
    EnsureComponents();
    // Turned before PlayPingPong places the picture; a later turn would swing the child picture
    // round the finger and off the target.
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, kMenuTurnDegrees));
    const float bob = kBobOffset * CanvasScale();
    PlayPingPong({start.x, start.y + bob}, {0.0f, -bob});
}

void FingerAnim::StartDragAnim(Vector2 start, Vector2 end) {
    EnsureComponents();
    KillSequence();
    gameObject()->SetActive(true);
    // Undoes the turn a menu hint may have left.
    transform()->SetRotation(engine::Quaternion::identity());
    transform()->SetPosition(OnScreen(start));
    PlacePicture({0.0f, 0.0f});
    if (image) image->SetColor(engine::Color::white());
    engine::Sequence drag =
        engine::Tween::Sequence().Append(engine::DOMove(transform(), OnScreen(end), kDragTime));
    // The tip starts on the thumb's spot and ends on the drop's; it goes back unseen.
    engine::Transform* picture = Picture();
    if (picture) {
        const Vector3 rest = picture->localPosition();
        // The lift is in screen pixels but DOLocalMove works in the parent's units: under a world
        // scale of 0.5, a lift of 60 becomes 120.
        const Vector3 lifted = rest + picture->parent()->InverseTransformVector({dropLift_.x, dropLift_.y, 0.0f});
        // Joined to the slide, so the tip gains the lift gradually along the way.
        drag.Join(engine::DOLocalMove(picture, lifted, kDragTime));
        if (image) drag.Append(engine::DOFade(image.Get(), 0.0f, kDragFadeTime));
        drag.Append(engine::DOMove(transform(), OnScreen(start), kDragTime));
        drag.Join(engine::DOLocalMove(picture, rest, kDragTime));
    } else {
        if (image) drag.Append(engine::DOFade(image.Get(), 0.0f, kDragFadeTime));
        drag.Append(engine::DOMove(transform(), OnScreen(start), kDragTime));
    }
    // Used up here, so the next drag hint ends on its plain end point unless a new lift is set.
    dropLift_ = {};
    if (image) drag.Append(engine::DOFade(image.Get(), 1.0f, kDragFadeTime));
    seq = drag.SetTarget(transform()).SetUpdate(true).SetLoops(-1);
    dragging_ = true;
    dragStart_ = start;
    dragEnd_ = end;
}

void FingerAnim::StopAnim() {
    gameObject()->SetActive(false);
    transform()->SetRotation(engine::Quaternion::identity());
    KillSequence();
}
