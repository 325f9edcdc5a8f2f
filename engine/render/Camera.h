#pragma once

#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

// A view into the world: where it stands, how it projects, and the conversions between world,
// viewport (0..1 over the camera's rectangle) and screen pixels (origin bottom-left).
//
// Camera space is left-handed: the camera sits at its transform's position looking along its
// transform's forward (+z), +y up. The depth (z) of every screen or viewport point is the distance
// along that view axis, not the distance to the camera.
class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera (on an active object) tagged "MainCamera", in creation order; or null.
    static Camera* main();
    // Every live camera in creation order, enabled or not; no allocation. Drivers skip the ones that
    // are not isActiveAndEnabled().
    static std::span<Camera* const> allCameras();

    // Vertical, in degrees; clamped to [0.00001, 179].
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance);

    // Width over height: from the pixel rectangle unless set. ResetAspect goes back to following it.
    float aspect() const;
    void SetAspect(float value);
    void ResetAspect() { aspectOverride_ = 0.0f; }

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value);

    // The part of the screen drawn into, as fractions (default the whole screen).
    Rect rect() const { return rect_; }
    void SetRect(const Rect& value);
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    // Cameras draw in increasing depth.
    float depth = 0.0f;
    // Layers drawn (bit per layer).
    int cullingMask = -1;

    // World to camera space (camera at the origin looking along +z); its inverse.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // Camera space to clip space (see Matrix4x4 for the clip conventions).
    Matrix4x4 projectionMatrix() const;

    // (x, y) in pixels from the bottom-left, z = distance along the view axis (negative behind).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    // screenPoint.z is the distance along the view axis at which to place the point.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

    // A ray from the near plane through the point (its z is ignored), pointing away from the camera.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;

private:
    // Camera-space point on the plane at depth through a viewport point.
    Vector3 ViewportToCameraSpace(float vx, float vy, float depth) const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float aspectOverride_ = 0.0f;  // 0: follow the pixel rectangle
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Rect rect_ = Rect(0.0f, 0.0f, 1.0f, 1.0f);

    // The world-to-camera matrix with the world pose it was built from. Projecting every zombie or
    // UI point of a frame would otherwise rebuild the same matrix for each.
    struct ViewCache {
        Vector3 position;
        Quaternion rotation;
        Matrix4x4 matrix;
        bool filled = false;
    };
    mutable ViewCache view_;
};

}  // namespace engine
