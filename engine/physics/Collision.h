#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a behaviour hears when its body starts touching something: the other side of the contact.
// The pointers are valid for the duration of the callback.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, or null for a static one
    Transform* transform = nullptr;    // the other collider's transform
    Vector3 point;                     // the middle of the touching faces, in world space
    Vector3 normal;                    // the other's surface normal there, pointing towards this side
    Vector3 relativeVelocity;          // this side's velocity minus the other's, as they met
};

}  // namespace engine
