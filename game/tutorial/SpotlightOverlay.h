#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace engine {
class Camera;
class Canvas;
class Material;
class RectTransform;
class Transform;
}  // namespace engine

class FingerAnim;

// A full-screen image on the tutorial canvas whose material cuts a circular hole around a target.
// Touches inside the hole reach whatever lies below; touches elsewhere stop on the overlay. It owns the
// pointing finger, which lives beside it under its parent, so the finger can show without the overlay.
//
// Every show asks for a target: a missing one, or one whose object is inactive, is refused with a log
// line and the call answers false, so a tutorial step never waits on a hole the player cannot use.
class SpotlightOverlay : public engine::Image {
public:
    // The name of the hole-cutting shader the drawing driver understands.
    static constexpr const char* kShader = "UI/Spotlight";

    float radius = 0.2f;                 // canvas-height units
    engine::Vector2 center{0.5f, 0.5f};  // canvas fractions from the bottom-left
    float aspect = 1.0f;                 // canvas width over height
    engine::Color overlayColor{0.0f, 0.0f, 0.0f, 0.75f};
    std::shared_ptr<engine::Material> spotlightShaderMaterial;  // copied at creation
    engine::Ref<FingerAnim> finger;
    engine::Ref<engine::Canvas> parentCanvas;  // found at creation

    // A hole over a UI element; the finger, when asked for, bobs at its lower right.
    bool ShowSpotlight(engine::RectTransform* targetRect, float newRadius, bool wFinger = false);
    // A hole over a world object seen by the main camera, 20 px above its projection.
    bool ShowSpotlight(engine::Transform* target, float newRadius, bool wFinger = false);
    // The menu's form: no blocking overlay, only the turned finger bobbing above the target.
    bool ShowSpotlightForMenu(engine::RectTransform* targetRect, float newRadius, bool wFinger = false);
    // Drag hints; the overlay hides, so nothing is blocked.
    bool ShowFingerOnly(engine::RectTransform* rect, engine::RectTransform* rect2);
    bool ShowFingerOnly(engine::RectTransform* rect, engine::Vector2 screenPos);
    bool ShowFingerOnly(engine::Vector2 screenPos1, engine::Vector2 screenPos2);
    void SetOverlayColor(const engine::Color& c);
    void HideSpotlight();

    // The hole's hit test: true (caught) outside the hole or on its rim, false (passes) inside it.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint,
                                const engine::Camera* eventCamera) const override;

    void Awake() override;
    void OnEnable() override;

private:
    void UpdateSpotlightParams();
    void SetSpotlight(engine::Vector2 screenPos, float newRadius);
    void SetSpotlightMenu(engine::Vector2 screenPos, float newRadius, bool wFinger);
    void PrepareShow();
    bool StartDrag(engine::Vector2 start, engine::Vector2 end);
    engine::Vector2 CanvasSize() const;
    static engine::Vector2 GetScreenPos(const engine::RectTransform* rect);
    static engine::Vector2 WorldToScreen(const engine::Transform* target);
    static bool Usable(const engine::Component* target, const char* show);
};
