#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scroll view: the content moves inside the viewport when dragged, keeps gliding after the release
// (inertia, on real time, slowing by decelerationRate per second) and is held inside the viewport
// (Clamped) or pulled back to it (Elastic).
//
// normalizedPosition is (0, 0) with the content's bottom-left shown and y = 1 with its top shown.
// onValueChanged gets it in LateUpdate whenever the content moved relative to the viewport, by a drag,
// by inertia or by code. The content is expected to be a child of the viewport (or to share its
// scale), as in the usual scroll view set-up.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // Null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    // Content units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool isDragging() const { return dragging_; }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // An axis-aligned box in the viewport's local space.
    struct Box {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };

    Box ViewBounds() const;
    // The content's box, grown to at least the viewport's size (anchored at the content's pivot).
    Box ContentBounds() const;
    // How far the content must move (view space) to be back inside after moving by delta.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // Content-parent units per view unit, per axis.
    Vector2 ContentScale() const;
    Vector2 contentPosition() const;
    void SetContentPosition(Vector2 position);
    void RememberState();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Box lastView_;
    Box lastContent_;
    Vector2 lastPosition_;
};

}  // namespace engine
