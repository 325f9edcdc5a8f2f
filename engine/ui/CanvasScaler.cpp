/*
 * Turns a screen size into a canvas scale factor and has the canvases placed again when the scaler
 * is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::MatchWidthOrHeight(Vector2 screenSize, Vector2 reference, float match) {
    // Keeps zero, negative and NaN sizes away from the divisions and logarithms.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !(screenSize.x > 0.0f) || !(screenSize.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // In log space doubling and halving cancel: 2160 x 960 against 1080 x 1920 gives 1 and -1, so
    // a match of 0.5 yields 1, where averaging the ratios 2 and 0.5 would yield 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return scaleFactor > 0.0f ? scaleFactor : 1.0f;
        case ScaleMode::ConstantPhysicalSize: {
            const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : fallbackScreenDPI;
            return defaultSpriteDPI > 0.0f ? dpi / defaultSpriteDPI : 1.0f;
        }
        case ScaleMode::ScaleWithScreenSize: break;
    }
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For ratios 2 and 1, Expand takes 1, so the canvas is never smaller than the reference;
        // Shrink takes 2, so it is never larger.
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    return MatchWidthOrHeight(screenSize, referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::OnEnable() { Refresh(); }

void CanvasScaler::OnDisable() { Refresh(); }

void CanvasScaler::Refresh() {
    // The canvas reads this scaler when it places itself; a disabled scaler leaves it at 1.
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    // PlaceRoot ignores an inactive scaler and would otherwise keep the last computed factor.
    if (!isActiveAndEnabled()) canvas->SetScaleFactor(1.0f);
    Canvas::ForceUpdateCanvases();
}

}  // namespace engine
