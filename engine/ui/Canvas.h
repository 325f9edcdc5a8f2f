#pragma once

#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {

class Camera;
class Graphic;
class GraphicRaycaster;
class RectTransform;
namespace detail {
class CanvasDrawOrder;
}

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI hierarchy: it decides where its rectangle lies and in which order the graphics
// below it draw and take pointer hits.
//
// A root canvas in screen-space overlay mode covers the screen: world x, y are screen pixels, its
// rectangle is the screen divided by the scale factor and its transform is scaled by that factor. In
// camera mode it stands planeDistance in front of worldCamera, filling the view (overlay without a
// camera). In world space it is placed like any object.
//
// Graphics draw in hierarchy order (parent before child, siblings first to last). A nested canvas with
// overrideSorting draws (and takes hits) by its own sortingOrder among the root canvases; one without
// draws in place as part of its parent canvas. Overlay canvases draw above the others.
class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Sprite pixels per canvas unit at pixelsPerUnit == this (native sizes of images).
    float referencePixelsPerUnit = 100.0f;

    // Canvas units to screen pixels: set by a scaler on a root canvas, or by SetScaleFactor when it has
    // none. A nested canvas reports its root's.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    // The pixels the canvas covers: the screen, or the camera's pixel rectangle in camera mode.
    Rect pixelRect() const;
    bool isRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Places every root canvas for the current screen and scale (also done each frame before the
    // pointer events and before the layout pass).
    static void ForceUpdateCanvases();

    // One graphic of the draw order.
    struct DrawItem {
        Graphic* graphic;
        Canvas* sortingCanvas;          // the root or override-sorting canvas it draws with
        GraphicRaycaster* raycaster;    // the raycaster that hit-tests it, or null
    };
    // Every drawn graphic (active, enabled, under an enabled canvas), back to front. Rebuilt lazily
    // when the hierarchy changed; the list stays valid until the next change. No allocation in steady
    // state. Do not change the hierarchy while walking it.
    static std::span<const DrawItem> drawOrder();
    template <class F>
    static void ForEachGraphicInDrawOrder(F&& fn) {
        for (const DrawItem& item : drawOrder()) fn(*item.graphic);
    }

    // The hierarchy below some canvas changed (an element was added, moved, enabled or disabled).
    static void MarkHierarchyChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::CanvasDrawOrder;
    void PlaceRoot();
    Rect RootPixelRect() const;
    void PlaceOverlay(float width, float height);
    void PlaceInFrontOfCamera(const Camera& camera);

    float scaleFactor_ = 1.0f;
    // What the current draw order was built with; a difference means a rebuild.
    bool builtOverride_ = false;
    int builtOrder_ = 0;
    RenderMode builtMode_ = RenderMode::ScreenSpaceOverlay;
};

}  // namespace engine
