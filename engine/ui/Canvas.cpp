/*
 * Keeps root canvases fitted to the screen or camera and passes draw-order bookkeeping on to
 * CanvasDrawOrder. Placement goes through PlaceRoot, which first takes the scale from an active
 * CanvasScaler and then chooses the overlay or camera arithmetic by renderMode. It is reached from
 * the layout phase, from enabling a canvas and from setting its scale. Nested canvases are skipped
 * by all three and read their scale from the root.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/CanvasDrawOrder.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

using detail::CanvasDrawOrder;

// The UI's step after LateUpdate: canvases follow the screen, layouts arrange their children, and
// colour fades advance, so the driver draws the frame's final state.
void LayoutPhase() {
    // Roots get their size first, because the layouts below arrange children within rectangles
    // that depend on it.
    Canvas::ForceUpdateCanvases();
    LayoutRebuilder::RunLayoutPass();
    Graphic::AdvanceColorFades();
}

// Static initialisation hooks LayoutPhase into the frame, so nothing here needs a setup call.
const bool registered = FrameHooks::Add(FramePhase::Layout, &LayoutPhase);

// The tolerance is absolute: around 540, neighbouring floats are about 6e-5 apart, so there even
// the smallest step counts as a difference.
bool Differs(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) > 1e-6f; }

// Exactly no turn, the usual case, which needs no angle worked out.
bool IsIdentity(const Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f; }

}  // namespace

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor_ : scaleFactor_;
}

void Canvas::SetScaleFactor(float value) {
    // The negated comparison also rejects NaN, which a test for value <= 0 would let through.
    if (!(value > 0.0f)) {
        Debug::LogError("Canvas '" + gameObject()->name + "': the scale factor must be above 0.");
        return;
    }
    // A nested or disabled canvas only stores the value. On an enabled root, PlaceRoot applies it
    // at once, but an active CanvasScaler on the same object overwrites it there.
    scaleFactor_ = value;
    if (isActiveAndEnabled() && isRootCanvas()) PlaceRoot();
}

Rect Canvas::pixelRect() const { return rootCanvas()->RootPixelRect(); }

// pixelRect() of a canvas known to be a root, without looking for canvases above it.
Rect Canvas::RootPixelRect() const {
    // Camera mode without a camera falls through to the screen size, matching the overlay fallback
    // in PlaceRoot.
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) return worldCamera->pixelRect();
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (detail::FindComponent<Canvas>(t->gameObject())) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Each canvas found replaces the previous one, so the walk has to reach the top: for A above B
    // above C, starting at C gives C, then B, then A.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* above = detail::FindComponent<Canvas>(t->gameObject())) root = above;
    return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const { return detail::FastCast<RectTransform>(transform()); }

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : CanvasDrawOrder::canvases())
        if (canvas->isRootCanvas()) canvas->PlaceRoot();
}

std::span<const Canvas::DrawItem> Canvas::drawOrder() { return CanvasDrawOrder::Items(); }

void Canvas::MarkHierarchyChanged() { CanvasDrawOrder::MarkChanged(); }

void Canvas::Awake() {
    // Both placement methods return early without a RectTransform, so the canvas would never be
    // sized.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    CanvasDrawOrder::Register(this);
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::OnDisable() { CanvasDrawOrder::Unregister(this); }

void Canvas::OnDestroy() { CanvasDrawOrder::Unregister(this); }

void Canvas::PlaceRoot() {
    // Placed twice a frame for every root canvas: the cached cast, not a walk of the class graph.
    if (auto* scaler = detail::FindComponent<CanvasScaler>(gameObject()); scaler && scaler->isActiveAndEnabled()) {
        // The scale must be settled before the switch, since both placements divide by
        // scaleFactor_. With the scaler's defaults, a 1440 x 2560 screen gives 1440 / 1080, about
        // 1.333.
        const Rect pixels = RootPixelRect();
        scaleFactor_ = scaler->ComputeScaleFactor({pixels.width, pixels.height});
        referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    }
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            PlaceOverlay(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
            break;
        case RenderMode::ScreenSpaceCamera:
            if (worldCamera) {
                PlaceInFrontOfCamera(*worldCamera);
            } else {
                PlaceOverlay(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
            }
            break;
        case RenderMode::WorldSpace: break;  // placed by whoever owns it
    }
}

void Canvas::PlaceOverlay(float width, float height) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Size is in canvas units and the scale turns it back into pixels: 1440 x 2560 at 1.333
    // becomes about 1080 x 1920 units, drawn 1440 x 2560 pixels large.
    const float s = scaleFactor_;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width / s);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height / s);
    const Transform* parent = rt->parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Dividing by the parent's world scale cancels it, so the canvas ends up at world scale s
    // whatever it hangs under.
    const Vector3 scale{s / parentScale.x, s / parentScale.y, s / parentScale.z};
    if (Differs(rt->localScale(), scale)) rt->SetLocalScale(scale);
    // The exact test comes first so that an unrotated canvas skips the angle computation.
    if (!IsIdentity(rt->rotation()) && Quaternion::Angle(rt->rotation(), Quaternion::identity()) > 1e-4f)
        rt->SetRotation(Quaternion::identity());
    // The position is that of the pivot, so it is offset to keep the lower left corner at the
    // world origin: a centred pivot on 1440 x 2560 goes to (720, 1280).
    const Vector3 pivotAt{rt->pivot().x * width, rt->pivot().y * height, 0.0f};
    if (Differs(rt->position(), pivotAt)) rt->SetPosition(pivotAt);
}

void Canvas::PlaceInFrontOfCamera(const Camera& camera) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect pixels = camera.pixelRect();
    const float s = scaleFactor_;
    const Vector2 size{pixels.width / s, pixels.height / s};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);

    // World units per canvas unit, so the rectangle exactly fills the view at planeDistance.
    const float worldHeight = camera.orthographic()
                                  ? 2.0f * camera.orthographicSize()
                                  : 2.0f * planeDistance * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // One factor, taken from the height, serves both axes. An orthographic size of 5 shows 10
    // world units, so a canvas 1920 units high gets 10 / 1920, about 0.0052. A zero height falls
    // back to 1 instead of dividing by zero.
    const float k = size.y > 0.0f ? worldHeight / size.y : 1.0f;
    const Transform* eye = camera.transform();
    const Quaternion rotation = eye->rotation();
    const Vector3 center = eye->position() + eye->forward() * planeDistance;
    // Distance from the view's centre to the pivot in world units, zero for a centred pivot. With
    // pivot (0, 0), size 1080 x 1920 and k = 10 / 1920 it is (-2.8125, -5), the lower left corner
    // of the view.
    const Vector2 fromCenter = Vector2::Scale(rt->pivot() - Vector2(0.5f, 0.5f), size) * k;
    const Vector3 pivotAt = center + eye->right() * fromCenter.x + eye->up() * fromCenter.y;

    const Transform* parent = rt->parent();
    const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    rt->SetLocalScale({k / parentScale.x, k / parentScale.y, k / parentScale.z});
    rt->SetRotation(rotation);
    rt->SetPosition(pivotAt);
}

}  // namespace engine
