/*
 * Collects the graphics of one canvas that lie under a screen point. Raycast walks the shared draw
 * order from the top, keeps the items assigned to this raycaster, and puts each through rectangle,
 * facing and filter tests in turn. eventCamera supplies the view for these tests, and the static
 * list of enabled raycasters is what EventSystem loops over.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/detail/FastCast.h"

namespace engine {
namespace {

std::vector<GraphicRaycaster*> enabledRaycasters;

const bool registered = ProcessState::Register([] { enabledRaycasters.clear(); });

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return detail::FindComponent<Canvas>(gameObject()); }

const Camera* GraphicRaycaster::eventCamera() const {
    const Canvas* own = canvas();
    if (!own) return nullptr;
    // A nested canvas follows the render mode and camera of its root, whatever its own fields say.
    const Canvas* root = own->rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera.Get();
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) const {
    Raycast(eventData.position, resultAppendList);
}

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& resultAppendList) const {
    const auto items = Canvas::drawOrder();
    const Camera* camera = eventCamera();
    const Vector3 viewDirection = camera ? camera->transform()->forward() : Vector3::forward();
    const Vector3 eye = camera ? camera->transform()->position() : Vector3::zero();
    // Top of the draw order first.
    for (size_t i = items.size(); i-- > 0;) {
        const Canvas::DrawItem& item = items[i];
        if (item.raycaster != this || !item.graphic->raycastTarget) continue;
        const Graphic* graphic = item.graphic;
        const RectTransform* rt = graphic->rectTransform();
        Vector2 local;
        if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local)) continue;
        if (!rt->rect().Contains(local)) continue;
        // Facing means pointing along the view: turned half round, forward is (0, 0, -1) against a
        // view of (0, 0, 1), the product is -1 and the graphic is skipped. Edge-on gives 0 and is
        // skipped as well.
        if (ignoreReversedGraphics && Vector3::Dot(rt->rotation() * Vector3::forward(), viewDirection) <= 0.0f) continue;
        if (!graphic->Raycast(screenPoint, camera)) continue;
        const Vector3 world = rt->TransformPoint({local.x, local.y, 0.0f});
        RaycastResult hit;
        hit.gameObject = graphic->gameObject();
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.graphic = const_cast<Graphic*>(graphic);
        // Measured along the view direction, not as a straight line: from an eye at (0, 0, -10)
        // looking along z, a hit at (3, 0, 0) is 10 away.
        hit.distance = camera ? Vector3::Dot(world - eye, viewDirection) : 0.0f;
        // The index in the shared order lets EventSystem sort the hits of several raycasters
        // together.
        hit.depth = static_cast<int>(i);
        hit.sortingOrder = item.sortingCanvas->sortingOrder;
        hit.screenPosition = screenPoint;
        hit.worldPosition = world;
        resultAppendList.push_back(hit);
    }
}

// This is the live list, so a caller must not enable or disable raycasters while looping over it.
const std::vector<GraphicRaycaster*>& GraphicRaycaster::active() { return enabledRaycasters; }

void GraphicRaycaster::OnEnable() {
    if (std::find(enabledRaycasters.begin(), enabledRaycasters.end(), this) == enabledRaycasters.end())
        enabledRaycasters.push_back(this);
    Canvas::MarkHierarchyChanged();
}

void GraphicRaycaster::OnDisable() {
    std::erase(enabledRaycasters, this);
    Canvas::MarkHierarchyChanged();
}

void GraphicRaycaster::OnDestroy() {
    std::erase(enabledRaycasters, this);
    Canvas::MarkHierarchyChanged();
}

}  // namespace engine
