#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or a plain colour without one) drawn into the rectangle: stretched (Simple), with fixed
// corners (Sliced), repeated (Tiled) or partly, by fillAmount (Filled).
//
// Filled origins, by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0..3
// bottom-left, top-left, top-right, bottom-right; Radial180 0..3 bottom, left, top, right; Radial360
// 0..3 bottom, right, top, left.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> value);

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);

    // Sprite pixels per canvas unit: the sprite's density over the canvas's reference density.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels (at pixelsPerUnit); stretched anchors collapse to
    // anchorMin first. Nothing without a sprite.
    void SetNativeSize();

    // The part of the rectangle a horizontal or vertical fill covers, in local space (the whole
    // rectangle for the other types and methods).
    Rect filledRect() const;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

private:
    Vector2 NativeSize() const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
