/*
 * Keeps the list of live cameras and converts points between world, viewport and screen space. The
 * setters refuse or clamp bad values, so the projection code can divide by sizes and take tangents
 * without checking them again. World conversions go through the camera's pose and the viewport,
 * and screen conversions add the pixel rectangle on top, so each pair of directions shares the
 * same few formulas. Pose and screen size are read afresh on each call; only the view matrix is
 * cached, and const calls write that cache, so one camera must not be used from two threads at
 * once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Never freed: cameras destroyed during process exit must still find their list.
std::vector<Camera*>& Cameras() {
    // Created on first use, so a camera built during static initialization finds it too.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Bit for bit, so a cached matrix is only ever reused for the very pose it was built from (a -0
// against a 0, or a NaN, counts as a change).
template <class T>
bool SameBits(const T& a, const T& b) {
    // T must be plain data without padding, since padding bytes can differ between equal values.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Live cameras unregister themselves when destroyed (which the reset does first); this only
// drops what a half-finished teardown could leave behind.
const bool registered = ProcessState::Register([] { Cameras().clear(); });

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() {
    auto& cameras = Cameras();
    // The remaining cameras keep their order, which main depends on. A camera no longer in the
    // list is simply not found.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    // Searched anew on each call, so enabling, disabling or retagging a camera counts from the
    // next call.
    for (Camera* camera : Cameras()) {
        if (camera->isActiveAndEnabled() && camera->gameObject()->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// The span looks straight into the list: creating or destroying a camera can invalidate it, so
// don't do either while iterating.
std::span<Camera* const> Camera::allCameras() { return Cameras(); }

void Camera::SetFieldOfView(float degrees) {
    // Tested before clamping, because std::clamp would let a NaN through. The limits keep the
    // tangent of the half angle positive and finite: 0 becomes 0.00001 and 200 becomes 179.
    if (!std::isfinite(degrees)) {
        Debug::LogError("Camera.fieldOfView: the value must be a finite number of degrees.");
        return;
    }
    fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        Debug::LogError("Camera.nearClipPlane: the near plane must be a positive distance.");
        return;
    }
    nearClipPlane_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        Debug::LogError("Camera.farClipPlane: the far plane must be a positive distance.");
        return;
    }
    farClipPlane_ = distance;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    const Rect pixels = pixelRect();
    // With a 1920x1080 screen and a rectangle over its left half this gives 960 / 1080, about
    // 0.89. An empty rectangle gives 1, so callers never divide by zero.
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::SetAspect(float value) {
    // Zero must be refused here: in aspectOverride_ it means that no override is set.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Debug::LogError("Camera.aspect: the aspect must be a positive ratio.");
        return;
    }
    aspectOverride_ = value;
}

void Camera::SetOrthographicSize(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Debug::LogError("Camera.orthographicSize: the size must be positive.");
        return;
    }
    orthographicSize_ = value;
}

void Camera::SetRect(const Rect& value) {
    const float xMin = std::clamp(value.xMin(), 0.0f, 1.0f);
    const float yMin = std::clamp(value.yMin(), 0.0f, 1.0f);
    // Each maximum is clamped from its minimum up, so the size is never negative: 1.2 to 1.5
    // becomes an empty span at 1, and -0.25 to 0.5 is cut to 0 to 0.5, not shifted.
    const float xMax = std::clamp(value.xMax(), xMin, 1.0f);
    const float yMax = std::clamp(value.yMax(), yMin, 1.0f);
    rect_ = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The camera's scale never distorts the view. The cache is keyed by the world pose itself, read
    // afresh on every call: any move or turn of the camera or of a parent rebuilds it.
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    if (!view_.filled || !SameBits(position, view_.position) || !SameBits(rotation, view_.rotation)) {
        // The right factor applies first: the point is moved so that the camera is the origin,
        // then turned by the inverse rotation.
        view_.matrix = Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-position);
        view_.position = position;
        view_.rotation = rotation;
        view_.filled = true;
    }
    return view_.matrix;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // Unit scale here too, or this would not be the inverse of the view matrix under a scaled
    // parent.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
    const float halfHeight = orthographicSize_;
    // The size sets the height and the aspect widens it: size 5 at 16:9 shows 10 units by about
    // 17.8.
    const float halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    float halfHeight = orthographicSize_;
    if (!orthographic_) {
        // A point in the camera's own plane has no projection; keep it at the centre, depth 0.
        if (local.z == 0.0f) return {0.5f, 0.5f, 0.0f};
        // Half the height visible at this depth: 60 degrees at depth 10 gives 10 * tan(30°), about
        // 5.77, so a local y of 5.77 lands on viewport y 1. Behind the camera it is negative,
        // which mirrors x and y.
        halfHeight = local.z * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    }
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToCameraSpace(float vx, float vy, float depth) const {
    const float halfHeight =
        orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    const float halfWidth = halfHeight * aspect();
    // Undoes WorldToViewportPoint: 0..1 becomes -1..1, then scales by the half sizes at that
    // depth. In perspective, depth 0 puts every viewport point at the camera itself.
    return {(vx * 2.0f - 1.0f) * halfWidth, (vy * 2.0f - 1.0f) * halfHeight, depth};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const Vector3 local = ViewportToCameraSpace(viewportPoint.x, viewportPoint.y, viewportPoint.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height,
            viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
    const Rect pixels = pixelRect();
    // An empty rectangle divides by 1 instead of 0, so the result stays finite. With a rectangle
    // starting at 960 and 960 wide, x = 1440 gives 0.5.
    const float w = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float h = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screenPoint.x - pixels.x) / w, (screenPoint.y - pixels.y) / h, screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Vector3 onNear = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, nearClipPlane_});
    // Orthographic rays are parallel, so the point changes only the origin, not the direction.
    if (orthographic_) return Ray(onNear, transform()->forward());
    // Through the point at depth 1: a direction that stays valid whatever the clip planes are.
    const Vector3 through = ViewportToCameraSpace(viewportPoint.x, viewportPoint.y, 1.0f);
    // MultiplyVector leaves out the camera's position, as a direction must only be rotated.
    return Ray(onNear, cameraToWorldMatrix().MultiplyVector(through));
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

}  // namespace engine
