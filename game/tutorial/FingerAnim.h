#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The tutorial's pointing finger: it bobs beside a target (tap it) or slides from one point to another
// and back (drag from here to there). Every animation runs on unscaled time, so the finger keeps
// moving while the game is paused. All points are screen pixels from the bottom-left corner.
class FingerAnim : public engine::Behaviour {
public:
    // Fetched from the finger's own object on first use when not set.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Image> image;
    engine::Sequence seq;
    engine::Vector2 from;

    // Bobs between 120 px right of and below start and 240 px right of and below it (pixels of the
    // reference screen, scaled with the canvas).
    void StartAnim(engine::Vector2 start);
    // Turned to point down, bobs between 120 px and 240 px above start.
    void StartAnimMenu(engine::Vector2 start);
    // Slides from start to end, vanishes, slides back unseen, reappears, again and again.
    void StartDragAnim(engine::Vector2 start, engine::Vector2 end);
    // For the next drag hint only: where the dragged thing lands stands this far (screen pixels) off
    // the thumb, so the drawn fingertip ends that far off the end point, on the spot the drop reaches.
    void SetDropLift(engine::Vector2 lift) { dropLift_ = lift; }
    void StopAnim();

    // The running drag hint's ends, for a player that follows the finger; false when it bobs or rests.
    bool IsDragging() const { return dragging_; }
    engine::Vector2 DragStart() const { return dragStart_; }
    engine::Vector2 DragEnd() const { return dragEnd_; }

private:
    void EnsureComponents();
    void KillSequence();
    void PlayPingPong(engine::Vector2 startPos, engine::Vector2 offset);
    float CanvasScale() const;
    static engine::Vector2 KeepOnScreen(engine::Vector2 startPos, engine::Vector2 offset);
    // The picture, when it hangs below the finger as a child with its pivot on the fingertip, is set
    // so the tip rests on the pointed spot (world offset from the finger, in screen pixels).
    void PlacePicture(engine::Vector2 tipOffset);
    engine::Transform* Picture() const;
    engine::Vector2 dropLift_;

    bool dragging_ = false;
    engine::Vector2 dragStart_;
    engine::Vector2 dragEnd_;
};
