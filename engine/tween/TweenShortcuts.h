#pragma once

#include <concepts>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

// Shortcut tweens. Each one's target is the object it was started on, so Tween::Kill(object) stops
// it and it dies silently with the object. A missing object logs an error and gives an inert handle.

// Transform: world and local moves, single axes included.
Tween DOMove(Transform* transform, const Vector3& end, float duration);
Tween DOMoveX(Transform* transform, float end, float duration);
Tween DOMoveY(Transform* transform, float end, float duration);
Tween DOMoveZ(Transform* transform, float end, float duration);
Tween DOLocalMove(Transform* transform, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform* transform, float end, float duration);
Tween DOLocalMoveY(Transform* transform, float end, float duration);
Tween DOLocalMoveZ(Transform* transform, float end, float duration);

// Rotations: by Euler angles in degrees, or to a quaternion (clamped spherical interpolation).
Tween DORotate(Transform* transform, const Vector3& endDegrees, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* transform, const Vector3& endDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* transform, const Quaternion& end, float duration);
Tween DOLocalRotateQuaternion(Transform* transform, const Quaternion& end, float duration);

// Local scale, uniform or per axis.
Tween DOScale(Transform* transform, const Vector3& end, float duration);
Tween DOScale(Transform* transform, float end, float duration);

// Shortcuts for other modules' components, written against the accessors they offer:
//   color() / SetColor(Color)                          DOColor, DOFade
//   alpha() / SetAlpha(float)                          DOFade (preferred over color when present)
//   fillAmount() / SetFillAmount(float)                DOFillAmount
//   fieldOfView() / SetFieldOfView(float)              DOFieldOfView
//   anchoredPosition() / SetAnchoredPosition(Vector2)  DOAnchorPos, DOAnchorPosX, DOAnchorPosY
//   sizeDelta() / SetSizeDelta(Vector2)                DOSizeDelta
// The type must derive from Object (it becomes the target).
namespace detail {

template <class T>
concept TweenTargetObject = std::derived_from<T, Object>;
template <class T>
concept TweenableColor = TweenTargetObject<T> && requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept TweenableAlpha = TweenTargetObject<T> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept TweenableFillAmount = TweenTargetObject<T> && requires(T& t, float v) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(v);
};
template <class T>
concept TweenableFieldOfView = TweenTargetObject<T> && requires(T& t, float v) {
    { t.fieldOfView() } -> std::convertible_to<float>;
    t.SetFieldOfView(v);
};
template <class T>
concept TweenableAnchoredPosition = TweenTargetObject<T> && requires(T& t, Vector2 v) {
    { t.anchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};
template <class T>
concept TweenableSizeDelta = TweenTargetObject<T> && requires(T& t, Vector2 v) {
    { t.sizeDelta() } -> std::convertible_to<Vector2>;
    t.SetSizeDelta(v);
};

// Logs and answers false for a missing target.
bool ShortcutTargetGiven(const Object* target, const char* shortcut);

// A value tween over a target's accessors, targeted at it.
template <class T, class Get, class Set, class V>
Tween ShortcutTween(T* target, const char* shortcut, Get get, Set set, V end, float duration) {
    if (!ShortcutTargetGiven(target, shortcut)) return {};
    return Tween::To(std::move(get), std::move(set), end, duration)->SetTarget(target);
}

}  // namespace detail

template <detail::TweenableColor T>
Tween DOColor(T* target, const Color& end, float duration) {
    return detail::ShortcutTween(
        target, "DOColor", [target] { return Color(target->color()); },
        [target](Color c) { target->SetColor(c); }, end, duration);
}

// Only the alpha changes; the colour channels stay as they are at each step.
template <class T>
requires detail::TweenableAlpha<T> || detail::TweenableColor<T> Tween DOFade(T* target, float endAlpha,
                                                                             float duration) {
    if constexpr (detail::TweenableAlpha<T>) {
        return detail::ShortcutTween(
            target, "DOFade", [target] { return static_cast<float>(target->alpha()); },
            [target](float a) { target->SetAlpha(a); }, endAlpha, duration);
    } else {
        return detail::ShortcutTween(
            target, "DOFade", [target] { return Color(target->color()).a; },
            [target](float a) { target->SetColor(Color(target->color()).WithAlpha(a)); }, endAlpha, duration);
    }
}

template <detail::TweenableFillAmount T>
Tween DOFillAmount(T* target, float end, float duration) {
    return detail::ShortcutTween(
        target, "DOFillAmount", [target] { return static_cast<float>(target->fillAmount()); },
        [target](float v) { target->SetFillAmount(v); }, end, duration);
}

template <detail::TweenableFieldOfView T>
Tween DOFieldOfView(T* target, float end, float duration) {
    return detail::ShortcutTween(
        target, "DOFieldOfView", [target] { return static_cast<float>(target->fieldOfView()); },
        [target](float v) { target->SetFieldOfView(v); }, end, duration);
}

template <detail::TweenableAnchoredPosition T>
Tween DOAnchorPos(T* target, const Vector2& end, float duration) {
    return detail::ShortcutTween(
        target, "DOAnchorPos", [target] { return Vector2(target->anchoredPosition()); },
        [target](Vector2 v) { target->SetAnchoredPosition(v); }, end, duration);
}

template <detail::TweenableAnchoredPosition T>
Tween DOAnchorPosX(T* target, float end, float duration) {
    return detail::ShortcutTween(
        target, "DOAnchorPosX", [target] { return Vector2(target->anchoredPosition()).x; },
        [target](float x) {
            Vector2 p = target->anchoredPosition();
            p.x = x;
            target->SetAnchoredPosition(p);
        },
        end, duration);
}

template <detail::TweenableAnchoredPosition T>
Tween DOAnchorPosY(T* target, float end, float duration) {
    return detail::ShortcutTween(
        target, "DOAnchorPosY", [target] { return Vector2(target->anchoredPosition()).y; },
        [target](float y) {
            Vector2 p = target->anchoredPosition();
            p.y = y;
            target->SetAnchoredPosition(p);
        },
        end, duration);
}

template <detail::TweenableSizeDelta T>
Tween DOSizeDelta(T* target, const Vector2& end, float duration) {
    return detail::ShortcutTween(
        target, "DOSizeDelta", [target] { return Vector2(target->sizeDelta()); },
        [target](Vector2 v) { target->SetSizeDelta(v); }, end, duration);
}

}  // namespace engine
