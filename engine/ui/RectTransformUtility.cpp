/*
 * Converts between screen points and points on a UI rectangle's plane. With no camera and no
 * rotation up the parent chain, a per-axis scale and offset answer directly; otherwise a ray is
 * intersected with the plane and the hit is taken into local space. The containment test builds on
 * the local conversion. Output points are written only on success, so callers must check the
 * result before using them.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Most UI is never turned: then local to world is a scale and an offset per axis, found in one walk
// up the chain with no quaternion work. False when something on the way is rotated.
bool AxisAlignedMap(const Transform* t, Vector3& scale, Vector3& offset) {
    // Starts from the identity map; after a false return both outputs hold a partial result and
    // must not be used.
    scale = Vector3::one();
    offset = Vector3::zero();
    for (; t; t = t->parent()) {
        const Quaternion q = t->localRotation();
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) return false;
        const Vector3 s = t->localScale();
        // Each step applies the next transform outwards, local * scale + position. A child with
        // scale 2 at 10 under a parent with scale 3 at 5 gives offset 3 * 10 + 5 = 35 and scale 6,
        // so local 1 maps to 41.
        offset = Vector3::Scale(s, offset) + t->localPosition();
        scale = Vector3::Scale(s, scale);
    }
    return true;
}

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    return Ray({screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Vector3 scale, offset;
    if (!camera && AxisAlignedMap(rect, scale, offset)) {
        // An unrotated rectangle lies in a plane of constant z, so the overlay point keeps its x,
        // y and takes only the depth from the chain.
        worldPoint = {screenPoint.x, screenPoint.y, offset.z};
        return true;
    }
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Vector3 normal = rect->rotation() * Vector3::back();
    const float facing = Vector3::Dot(normal, ray.direction);
    if (std::fabs(facing) < 1e-6f) return false;  // edge-on
    // Ray and plane intersection; the normal's sign cancels out. From the origin along +z to a
    // plane at z 10 with normal -z, this is -10 / -1 = 10.
    const float distance = Vector3::Dot(normal, rect->position() - ray.origin) / facing;
    // An overlay has no eye: every plane is seen straight on, whatever its depth.
    if (camera && distance < 0.0f) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    if (!rect) return false;
    Vector3 scale, offset;
    if (!camera && AxisAlignedMap(rect, scale, offset)) {
        // An axis scaled to zero has no inverse, so no local point can be found.
        if (scale.x == 0.0f || scale.y == 0.0f) return false;
        localPoint = {(screenPoint.x - offset.x) / scale.x, (screenPoint.y - offset.y) / scale.y};
        return true;
    }
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // The conversion comes first because local is filled in only when it succeeds.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

}  // namespace engine
