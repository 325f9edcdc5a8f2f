/*
 * Builds small pieces of UI as objects under a given parent, each helper returning the component
 * its caller goes on to set up. Rect and Fill make the bare rectangle, the other builders put
 * text, colour or a button on it, and ModalBox nests a Rect inside a Fill.
 */
#include "sdk/publisher/detail/HVUi.h"

namespace HV::ui {

using namespace engine;

RectTransform* Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* Fill(Transform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    // With the anchors on opposite corners the size is an addition to the parent's, so zero keeps
    // this rectangle equal to it when the parent is resized.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, int size,
            const Color& color) {
    Text* label = Fill(parent, name)->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor(color);
    label->raycastTarget = false;
    return label;
}

Image* Backdrop(RectTransform* rt, const Color& color) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Button* LabelledButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& label) {
    RectTransform* rt = Rect(parent, name, anchor, position, size);
    // The label ignores raycasts, so this image is the graphic that catches the button's taps.
    Backdrop(rt, Color(0.16f, 0.45f, 0.85f));
    auto* button = rt->gameObject()->AddComponent<Button>();
    Label(rt, "Label", label, 44);
    return button;
}

Text* ButtonLabel(const Button* button) { return button->gameObject()->GetComponentInChildren<Text>(true); }

RectTransform* ModalBox(Transform* canvas, const std::string& name, Vector2 boxSize, const Color& boxColor) {
    RectTransform* screen = Fill(canvas, name);
    Backdrop(screen, Color(0.0f, 0.0f, 0.0f, 0.82f));
    RectTransform* box = Rect(screen, "Box", {0.5f, 0.5f}, {0, 0}, boxSize);
    Backdrop(box, boxColor);
    // The full screen is switched off, not the returned box: to show the panel, a caller must
    // activate the box's parent.
    screen->gameObject()->SetActive(false);
    return box;
}

}  // namespace HV::ui
