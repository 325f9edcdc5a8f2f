/*
 * Holds the sprite and fill state of an image and derives sizes from them. The size methods divide
 * sprite pixels by pixelsPerUnit, so they follow both the sprite's density and the canvas's
 * reference; the setters mark the graphic dirty only on a real change.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (value == sprite_) return;
    sprite_ = std::move(value);
    SetAllDirty();
}

void Image::SetFillAmount(float value) {
    const float clamped = Mathf::Clamp01(value);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    // No size reported to the layout depends on the fill amount, so only the vertices are marked.
    SetVerticesDirty();
}

float Image::pixelsPerUnit() const {
    const float spriteDensity = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    // Density 200 over reference 100 gives 2, so 400 pixels span 200 units. A reference of zero or
    // less falls back to 1.
    return reference > 0.0f ? spriteDensity / reference : 1.0f;
}

Vector2 Image::NativeSize() const {
    if (!sprite_) return Vector2::zero();
    return sprite_->pixelSize() / pixelsPerUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    // The anchors must meet first, because sizeDelta is measured relative to the distance between
    // them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(NativeSize());
}

Rect Image::filledRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    if (type != Type::Filled) return r;
    if (fillMethod == FillMethod::Horizontal) {
        const float width = r.width * fillAmount_;
        // Keeps the right edge fixed: x 0, width 100 and fill 0.25 give x 75, width 25.
        if (fillOrigin == 1) r.x = r.xMax() - width;
        r.width = width;
    } else if (fillMethod == FillMethod::Vertical) {
        const float height = r.height * fillAmount_;
        if (fillOrigin == 1) r.y = r.yMax() - height;
        r.height = height;
    }
    return r;
}

float Image::preferredWidth() const {
    if (!sprite_) return 0.0f;
    // The middle can stretch or repeat, so only the two side borders ask for room.
    if (type == Type::Sliced || type == Type::Tiled) return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
    return NativeSize().x;
}

float Image::preferredHeight() const {
    if (!sprite_) return 0.0f;
    if (type == Type::Sliced || type == Type::Tiled) return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
    return NativeSize().y;
}

}  // namespace engine
