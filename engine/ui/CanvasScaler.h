#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Sets the scale factor of the root canvas on its object, so one layout fits every screen.
//
// Scale with screen size: against referenceResolution, blending the width and height ratios in log2
// space by matchWidthOrHeight (0: follow the width, 1: follow the height), or taking the smaller
// (Expand) or larger (Shrink) ratio. Constant pixel size: scaleFactor as set. Constant physical size:
// the screen's dots per inch over defaultSpriteDPI.
//
// The defaults are the project's: scale with screen size against 1080 x 1920, following the width.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;

    // For a canvas covering screenSize pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

    // 2 ^ lerp(log2(w / refW), log2(h / refH), match); match is clamped to [0, 1].
    static float MatchWidthOrHeight(Vector2 screenSize, Vector2 reference, float match);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
};

}  // namespace engine
