/*
 * Finds the camera behind a raycast hit through the raycaster that reported it; a hit whose
 * raycaster reference is empty gives null.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/GraphicRaycaster.h"

namespace engine {

const Camera* PointerEventData::pressEventCamera() const {
    const GraphicRaycaster* module = pointerPressRaycast.module.Get();
    return module ? module->eventCamera() : nullptr;
}

const Camera* PointerEventData::enterEventCamera() const {
    const GraphicRaycaster* module = pointerCurrentRaycast.module.Get();
    return module ? module->eventCamera() : nullptr;
}

}  // namespace engine
