#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/EngineTest.h"

// Building blocks for UI tests: an overlay canvas with a raycaster, an event system, and elements
// placed by their rectangle in canvas units from the canvas's lower-left corner.
namespace engine::testing {

inline RectTransform* AddRect(GameObject* go) {
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
    return go->AddComponent<RectTransform>();
}

// An object under parent whose rectangle is r (anchors and pivot at the parent's lower-left).
inline RectTransform* MakeRect(Transform* parent, const std::string& name, const Rect& r) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = AddRect(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition(r.position());
    return rt;
}

// Stretched over the whole parent.
inline RectTransform* MakeFill(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = AddRect(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

inline Image* MakeImage(Transform* parent, const std::string& name, const Rect& r) {
    return MakeRect(parent, name, r)->gameObject()->AddComponent<Image>();
}

inline Button* MakeButton(Transform* parent, const std::string& name, const Rect& r) {
    GameObject* go = MakeImage(parent, name, r)->gameObject();
    return go->AddComponent<Button>();
}

// An overlay canvas (scale 1: canvas units are screen pixels) with a raycaster; under a parent, a
// nested canvas filling it.
inline Canvas* MakeCanvas(const std::string& name = "Canvas", Transform* parent = nullptr) {
    GameObject* go = parent ? MakeFill(parent, name)->gameObject() : GameObject::Create(name);
    AddRect(go);
    auto* canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

inline EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

inline Vector2 Center(const RectTransform* rt) {
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace engine::testing
