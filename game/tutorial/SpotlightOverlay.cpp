/*
 * Turns a target, given as a UI rect, a world object or a plain screen point, into one hole
 * position that both the shader and the touch test use. A show call checks its target, stores
 * centre, radius and aspect in the fields, and pushes them to the material. Each successful show
 * clears the overlay's alpha, so a caller that wants a dimmed screen must set the colour after the
 * show. The finger is started and stopped apart from the overlay, because the menu and drag hints
 * run it with the overlay switched off.
 */
#include "game/tutorial/SpotlightOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/tutorial/FingerAnim.h"

using engine::Vector2;

namespace {

constexpr float kWorldTargetRaise = 20.0f;
const int kCenterId = engine::Material::PropertyToID("_Center");
const int kRadiusId = engine::Material::PropertyToID("_Radius");
const int kAspectId = engine::Material::PropertyToID("_Aspect");
const int kColorId = engine::Material::PropertyToID("_Color");

}  // namespace

void SpotlightOverlay::Awake() {
    Image::Awake();
    parentCanvas = engine::Ref<engine::Canvas>(canvas());
    // Our own copy: moving the hole must never touch the shared material.
    if (spotlightShaderMaterial) SetMaterial(std::make_shared<engine::Material>(*spotlightShaderMaterial));
    raycastTarget = true;
}

void SpotlightOverlay::OnEnable() {
    Image::OnEnable();
    UpdateSpotlightParams();
}

// A changed field is not drawn until this has run. Without a material it does nothing, though the
// hit test still follows the fields.
void SpotlightOverlay::UpdateSpotlightParams() {
    engine::Material* m = material().get();
    if (!m) return;
    m->SetVector(kCenterId, {center.x, center.y, 0.0f, 0.0f});
    m->SetFloat(kRadiusId, radius);
    m->SetFloat(kAspectId, aspect);
    m->SetColor(kColorId, overlayColor);
    SetMaterialDirty();
}

Vector2 SpotlightOverlay::CanvasSize() const {
    if (const engine::Canvas* c = parentCanvas.Get()) {
        const engine::Rect r = c->pixelRect();
        return {r.width, r.height};
    }
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

Vector2 SpotlightOverlay::GetScreenPos(const engine::RectTransform* rect) {
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their midpoint is the rect's middle wherever its pivot
    // lies.
    const engine::Vector3 mid = (corners[0] + corners[2]) * 0.5f;
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, mid);
}

// The main camera is used unchecked: a caller must make sure there is one, as the world form of
// ShowSpotlight does.
Vector2 SpotlightOverlay::WorldToScreen(const engine::Transform* target) {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(target->position());
    return {p.x, p.y};
}

bool SpotlightOverlay::Usable(const engine::Component* target, const char* show) {
    if (!target) {
        engine::Debug::LogWarning(std::string(show) + ": no target to point at; the hint is skipped");
        return false;
    }
    // Tests the whole parent chain, so a target that is active itself but sits under a hidden
    // panel is refused too.
    if (!target->gameObject()->activeInHierarchy()) {
        engine::Debug::LogWarning(std::string(show) + ": target \"" + target->gameObject()->name +
                                  "\" is inactive; the hint is skipped");
        return false;
    }
    return true;
}

void SpotlightOverlay::PrepareShow() {
    overlayColor.a = 0.0f;
    UpdateSpotlightParams();
}

// Screen pixels become canvas fractions. On a 1080 x 1920 canvas a target at (540, 480) gives
// centre (0.5, 0.25) and aspect 0.5625. The size is read anew on each call, so a resized canvas is
// picked up at the next show.
void SpotlightOverlay::SetSpotlight(Vector2 screenPos, float newRadius) {
    const Vector2 size = CanvasSize();
    radius = newRadius;
    center = {screenPos.x / size.x, screenPos.y / size.y};
    aspect = size.x / size.y;
    UpdateSpotlightParams();
}

bool SpotlightOverlay::ShowSpotlight(engine::RectTransform* targetRect, float newRadius, bool wFinger) {
    // Checked before anything is touched, so a refused show leaves the overlay and the finger as
    // they were.
    if (!Usable(targetRect, "ShowSpotlight")) return false;
    gameObject()->SetActive(true);
    PrepareShow();
    const Vector2 p = GetScreenPos(targetRect);
    SetSpotlight(p, newRadius);
    if (wFinger && finger) finger->StartAnim(p);
    return true;
}

bool SpotlightOverlay::ShowSpotlight(engine::Transform* target, float newRadius, bool wFinger) {
    if (!Usable(target, "ShowSpotlight")) return false;
    if (!engine::Camera::main()) {
        engine::Debug::LogWarning("ShowSpotlight: no main camera sees the target; the hint is skipped");
        return false;
    }
    gameObject()->SetActive(true);
    PrepareShow();
    const Vector2 seen = WorldToScreen(target);
    // The raise moves the hole and the finger together, since both take p.
    const Vector2 p{seen.x, seen.y + kWorldTargetRaise};
    SetSpotlight(p, newRadius);
    if (wFinger && finger) finger->StartAnim(p);
    return true;
}

void SpotlightOverlay::SetSpotlightMenu(Vector2 screenPos, float newRadius, bool wFinger) {
    SetSpotlight(screenPos, newRadius);
    if (wFinger && finger) finger->StartAnimMenu(screenPos);
}

bool SpotlightOverlay::ShowSpotlightForMenu(engine::RectTransform* targetRect, float newRadius,
                                            bool wFinger) {
    if (!Usable(targetRect, "ShowSpotlightForMenu")) return false;
    // The overlay goes off so that the menu stays clickable, and the parent goes on because the
    // finger lives under it and could not show otherwise.
    gameObject()->SetActive(false);
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(true);
    PrepareShow();
    SetSpotlightMenu(GetScreenPos(targetRect), newRadius, wFinger);
    return true;
}

// Uses the finger unchecked, so each ShowFingerOnly tests it first. The cleared alpha is not
// pushed here: OnEnable sends it to the material when the overlay next comes on.
bool SpotlightOverlay::StartDrag(Vector2 start, Vector2 end) {
    overlayColor.a = 0.0f;
    gameObject()->SetActive(false);
    finger->StartDragAnim(start, end);
    return true;
}

bool SpotlightOverlay::ShowFingerOnly(engine::RectTransform* rect, engine::RectTransform* rect2) {
    if (!finger || !Usable(rect, "ShowFingerOnly") || !Usable(rect2, "ShowFingerOnly")) return false;
    return StartDrag(GetScreenPos(rect), GetScreenPos(rect2));
}

bool SpotlightOverlay::ShowFingerOnly(engine::RectTransform* rect, Vector2 screenPos) {
    if (!finger || !Usable(rect, "ShowFingerOnly")) return false;
    return StartDrag(GetScreenPos(rect), screenPos);
}

bool SpotlightOverlay::ShowFingerOnly(Vector2 screenPos1, Vector2 screenPos2) {
    if (!finger) return false;
    return StartDrag(screenPos1, screenPos2);
}

void SpotlightOverlay::SetOverlayColor(const engine::Color& c) {
    overlayColor = c;
    UpdateSpotlightParams();
}

void SpotlightOverlay::HideSpotlight() {
    if (finger) finger->StopAnim();
    gameObject()->SetActive(false);
}

// Scaling dx by the aspect puts both distances in canvas heights, which keeps the hole round. On a
// 1080 x 1920 canvas with the hole at the centre and radius 0.2, a touch 216 px to the side gives
// dx = 0.2 * 0.5625 = 0.1125 and passes through; one 400 px above gives dy of about 0.208 and is
// caught.
bool SpotlightOverlay::IsRaycastLocationValid(Vector2 screenPoint, const engine::Camera* eventCamera) const {
    if (!Image::IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    const Vector2 size = CanvasSize();
    const float dx = (screenPoint.x / size.x - center.x) * aspect;
    const float dy = screenPoint.y / size.y - center.y;
    // On the rim counts as outside: the overlay catches it.
    return std::sqrt(dx * dx + dy * dy) >= radius;
}
