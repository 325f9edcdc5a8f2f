#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The few widget shapes the SDK's panels are made of. Sizes are in the canvas's 1080x1920 units.
namespace HV::ui {

// A rectangle anchored at one point of its parent, pivot at its centre.
engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// Stretched over the whole parent.
engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);
// A centred label filling its parent, letting taps through.
engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    const engine::Color& color = engine::Color::white());
// A plain coloured rectangle that takes taps (so nothing under it is reached).
engine::Image* Backdrop(engine::RectTransform* rt, const engine::Color& color);
// A button with a centred label; the label is its first child.
engine::Button* LabelledButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, const std::string& label);
engine::Text* ButtonLabel(const engine::Button* button);

// A full-screen panel (inactive) with a dimmed backdrop and a box in the middle; returns the box.
engine::RectTransform* ModalBox(engine::Transform* canvas, const std::string& name, engine::Vector2 boxSize,
                                const engine::Color& boxColor);

}  // namespace HV::ui
