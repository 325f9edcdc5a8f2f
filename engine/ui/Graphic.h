#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
namespace detail {
class CanvasDrawOrder;
}

// Something drawn by the UI: a coloured rectangle that images and labels build on, and the unit of
// pointer hit tests.
//
// Drawn (and hit-testable) while active and enabled under an enabled canvas. A hit needs raycastTarget,
// the point inside the rectangle, and every filter from this object up to the root agreeing (canvas
// groups that let touches through, clipping rectangles, graphics with a custom shape - a subclass
// replaces IsRaycastLocationValid for that). Transparency does not matter: a fully transparent image
// still catches touches.
//
// The colour drawn is color() x tint() x the alpha of the canvas groups above. color() belongs to the
// game; tint() to the widgets (a button's pressed shade), so neither overwrites the other.
class Graphic : public Behaviour, public ICanvasRaycastFilter {
public:
    Color color() const { return color_; }
    void SetColor(const Color& value);

    bool raycastTarget = true;

    // Null: the default UI material. The driver draws with materialForRendering().
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> value);
    virtual std::shared_ptr<Material> materialForRendering() const { return material_; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    // Position in the draw order (0 is drawn first), -1 when not drawn.
    int depth() const;

    // The widgets' shade, multiplied into the colour; fades over duration seconds of game time (or real
    // time with ignoreTimeScale). useAlpha false keeps the current tint's alpha.
    Color tint() const { return tint_; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The product of the alphas of the enabled canvas groups above (up to one ignoring its parents).
    float GetInheritedAlpha() const;
    // What the driver draws: color x tint, alpha times the inherited alpha.
    Color drawColor() const;
    // The intersection of the clipping rectangles above (RectMask2D), in world x, y; false if unclipped.
    bool GetClipRect(Rect& worldRect) const;

    // This graphic's own shape test: true everywhere in the rectangle unless a subclass says otherwise.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    // The filters from this object to the root (this graphic's own shape included).
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Tells the driver to rebuild what it caches for this graphic (its version changes).
    void SetAllDirty() { ++dirtyVersion_; }
    void SetVerticesDirty() { ++dirtyVersion_; }
    void SetMaterialDirty() { ++dirtyVersion_; }
    uint32_t dirtyVersion() const { return dirtyVersion_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances running colour fades; the UI's layout step calls it every frame.
    static void AdvanceColorFades();

private:
    friend class detail::CanvasDrawOrder;
    bool AdvanceFade(float scaledDelta, float unscaledDelta);

    Color color_ = Color::white();
    Color tint_ = Color::white();
    std::shared_ptr<Material> material_;
    uint32_t dirtyVersion_ = 0;

    Color fadeFrom_;
    Color fadeTo_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = false;
    bool fading_ = false;

    mutable int depth_ = -1;
    mutable uint64_t depthStamp_ = 0;
};

}  // namespace engine
