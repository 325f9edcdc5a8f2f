#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The look the menu and its windows share: a warm palette, rounded panels, bold white labels that
// shrink to fit the longer Russian and Turkish texts.
namespace content::game::style {

inline const engine::Color kBar(0.16f, 0.12f, 0.1f, 0.82f);
inline const engine::Color kPanelDark(0.24f, 0.16f, 0.11f, 0.9f);
inline const engine::Color kWindow(0.36f, 0.24f, 0.16f, 1.0f);
inline const engine::Color kHighlight(0.93f, 0.62f, 0.2f, 0.9f);
inline const engine::Color kFight(0.93f, 0.45f, 0.12f, 1.0f);
inline const engine::Color kGreen(0.3f, 0.62f, 0.28f, 1.0f);
inline const engine::Color kGrey(0.45f, 0.4f, 0.36f, 1.0f);
inline const engine::Color kGold(1.0f, 0.82f, 0.22f, 1.0f);

// Lets the label shrink down to half its size when its text runs long.
void Fit(engine::Text* label, int size);

// A bold translated title filling its rectangle.
engine::Text* Heading(engine::RectTransform* area, const char* key, int size, const char* name = "Heading");

// A rounded button with a translated bold label and the click sound.
engine::Button* BigButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const char* key, int fontSize,
                          const engine::Color& color = kFight);

}  // namespace content::game::style
