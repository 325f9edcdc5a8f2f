/*
 * Builds ready-made tweens for a Transform's position, rotation and scale. Each shortcut wraps the
 * matching accessors in a getter and a setter and hands them to ShortcutTween, with AxisTween
 * doing so for a single component. Euler rotations instead go through Rotation to Tween::ToEuler.
 * The end value is fixed at the call, while the getter runs later, when the tween reads its start
 * value.
 */
#include "engine/tween/TweenShortcuts.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {

// Takes the shortcut's name so the error points at the call that went wrong. Callers stop on false
// before anything touches the pointer.
bool ShortcutTargetGiven(const Object* target, const char* shortcut) {
    if (target) return true;
    Debug::LogError(std::string(shortcut) + ": the target is missing; no tween was made");
    return false;
}

}  // namespace detail

namespace {

using detail::ShortcutTween;

// One axis of a vector read and written through a transform's accessors.
template <Vector3 (Transform::*Read)() const, void (Transform::*Write)(const Vector3&)>
Tween AxisTween(Transform* t, const char* shortcut, int axis, float end, float duration) {
    // The accessors are template arguments, so the lambdas capture just the transform and the axis
    // index.
    return ShortcutTween(
        t, shortcut, [t, axis] { return (t->*Read)()[axis]; },
        [t, axis](float v) {
            // The vector is read afresh on every write and only one component is replaced. Tweens
            // on X and Y can therefore run together, and changes made elsewhere to the other axes
            // survive; a vector remembered from the start would undo them.
            Vector3 p = (t->*Read)();
            p[axis] = v;
            (t->*Write)(p);
        },
        end, duration);
}

Tween Rotation(Transform* t, const char* shortcut, bool local, const Vector3& end, float duration,
               RotateMode mode) {
    // Checked here because ToEuler receives only functions and never sees the transform. The empty
    // handle returned matches no tween, so chained setters on it do nothing.
    if (!detail::ShortcutTargetGiven(t, shortcut)) return {};
    auto get = [t, local] { return local ? t->localRotation() : t->rotation(); };
    auto set = [t, local](Quaternion q) { local ? t->SetLocalRotation(q) : t->SetRotation(q); };
    // The lambdas hold a raw pointer. Setting the target ties the tween to the transform's life,
    // so it ends when the transform is destroyed, and lets Tween::Kill(t) find it.
    return Tween::ToEuler(get, set, end, duration, mode)->SetTarget(t);
}

}  // namespace

Tween DOMove(Transform* t, const Vector3& end, float duration) {
    // Writes all three components, so beside a running DOMoveY the Y value belongs to whichever
    // tween steps later.
    return ShortcutTween(
        t, "DOMove", [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

Tween DOMoveX(Transform* t, float end, float duration) {
    return AxisTween<&Transform::position, &Transform::SetPosition>(t, "DOMoveX", 0, end, duration);
}
Tween DOMoveY(Transform* t, float end, float duration) {
    return AxisTween<&Transform::position, &Transform::SetPosition>(t, "DOMoveY", 1, end, duration);
}
Tween DOMoveZ(Transform* t, float end, float duration) {
    return AxisTween<&Transform::position, &Transform::SetPosition>(t, "DOMoveZ", 2, end, duration);
}

Tween DOLocalMove(Transform* t, const Vector3& end, float duration) {
    return ShortcutTween(
        t, "DOLocalMove", [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
        duration);
}

Tween DOLocalMoveX(Transform* t, float end, float duration) {
    // Works in the parent's space, so the object still follows a moving parent while this runs.
    return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, "DOLocalMoveX", 0, end,
                                                                              duration);
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, "DOLocalMoveY", 1, end,
                                                                              duration);
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
    return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, "DOLocalMoveZ", 2, end,
                                                                              duration);
}

Tween DORotate(Transform* t, const Vector3& endDegrees, float duration, RotateMode mode) {
    return Rotation(t, "DORotate", false, endDegrees, duration, mode);
}

Tween DOLocalRotate(Transform* t, const Vector3& endDegrees, float duration, RotateMode mode) {
    return Rotation(t, "DOLocalRotate", true, endDegrees, duration, mode);
}

Tween DORotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    // Interpolates between two orientations, so unlike DORotate with FastBeyond360 it cannot make
    // a full turn.
    return ShortcutTween(
        t, "DORotateQuaternion", [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end,
        duration);
}

Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& end, float duration) {
    return ShortcutTween(
        t, "DOLocalRotateQuaternion", [t] { return t->localRotation(); },
        [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration);
}

Tween DOScale(Transform* t, const Vector3& end, float duration) {
    return ShortcutTween(
        t, "DOScale", [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
        duration);
}

Tween DOScale(Transform* t, float end, float duration) {
    // Spreads one factor over all axes: 1.4 becomes (1.4, 1.4, 1.4). A scale that starts out
    // uneven therefore ends up uniform.
    return DOScale(t, Vector3{end, end, end}, duration);
}

}  // namespace engine
