#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

// One thing under a screen point, as a raycaster found it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    Ref<Graphic> graphic;
    float distance = 0.0f;
    // Position in the draw order: higher is nearer the top.
    int depth = -1;
    int sortingOrder = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
