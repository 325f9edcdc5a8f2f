/*
 * Helpers for building UI in code, where the makers create or extend an object, set its layout and
 * return the part the caller goes on with. Some build on others: Translated adds a localized
 * string to a Label, and Picture reworks what Panel made.
 */
#include "content/scenes/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Sprite.h"
#include "framework/localization/LocalizedString.h"

namespace content::ui {

using namespace engine;

namespace {

const Color kLabelOutline(0.1f, 0.06f, 0.04f, 0.85f);

}  // namespace

// With both anchors on one point, the size delta is the size itself and the position runs from
// that point to the centre. Anchor {0.5, 1}, position -150 and height 200 cover 50 to 250 units
// below the parent's top.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->SetColor(color);
    label->raycastTarget = false;
    // Light labels are ringed dark, so they read over the sky, the ground and light panels alike; dark
    // text on a light card would only turn muddy.
    if (0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.6f) {
        // The sum above is the colour's brightness, without its alpha: white gives 1.0 and gets
        // the ring, while the demo's brown row text (0.2, 0.15, 0.1) gives about 0.16 and does
        // not.
        auto* outline = go->AddComponent<Outline>();
        outline->effectColor = kLabelOutline;
        outline->effectDistance = size >= 40 ? Vector2(3.0f, -3.0f) : Vector2(2.0f, -2.0f);
    }
    return label;
}

Text* Translated(Transform* parent, const std::string& name, const std::string& key, int size, const Color& color,
                 bool useToken) {
    // The key itself is the first text, and stays until the localized string writes over it.
    Text* label = Label(parent, name, key, size, color);
    auto* localized = label->gameObject()->AddComponent<Fenn::LocalizedString>();
    localized->_key = key;
    localized->_useToken = useToken;
    return label;
}

Image* Panel(RectTransform* rt, const char* sprite, const Color& color) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    // Headless runs have no atlas: plain colour then, without a warning per panel.
    if (sprite && Sprite::Exists(sprite)) image->SetSprite(Sprite::Find(sprite));
    image->type = Image::Type::Sliced;
    image->SetColor(color);
    return image;
}

Image* Picture(RectTransform* area, const char* sprite, const Color& color) {
    Image* image = Panel(area, sprite, color);
    // Has to follow Panel, which sets the sliced type.
    image->type = Image::Type::Simple;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

GameObject* Descendant(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        Transform* child = root->GetChild(i);
        if (child->gameObject()->name == name) return child->gameObject();
        // Goes through a child's whole subtree before its next sibling, so among equal names a
        // deep one under an earlier child wins over a direct child further on. The root's own name
        // is not compared.
        if (GameObject* found = Descendant(child, name)) return found;
    }
    return nullptr;
}

Transform* ScreenCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go->transform();
}

}  // namespace content::ui
