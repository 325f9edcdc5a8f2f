#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// A rectangle anchored at one point of its parent (pivot at its centre).
engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);

// A centred label filling its parent; it lets taps through.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    const engine::Color& color);

// A label that shows the translation of key (with its tokens when useToken) and follows the language.
engine::Text* Translated(engine::Transform* parent, const std::string& name, const std::string& key, int size,
                         const engine::Color& color, bool useToken = false);

// A sliced panel image on the rectangle, with the named sprite where the platform made one.
engine::Image* Panel(engine::RectTransform* rt, const char* sprite, const engine::Color& color);

// A plain picture on the rectangle that keeps the sprite's aspect and lets taps through.
engine::Image* Picture(engine::RectTransform* area, const char* sprite,
                       const engine::Color& color = engine::Color::white());

// The first object called name below root, at any depth, active or not; null when there is none.
engine::GameObject* Descendant(engine::Transform* root, const std::string& name);

// A screen-space canvas scaled from the 1080x1920 reference, with its raycaster.
engine::Transform* ScreenCanvas(const std::string& name, int sortingOrder = 0);

}  // namespace content::ui
