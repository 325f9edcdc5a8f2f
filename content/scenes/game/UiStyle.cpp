/*
 * Builds the shared headings and buttons from translated labels, passing each label's font size
 * through Fit so that long texts can shrink.
 */
#include "content/scenes/game/UiStyle.h"

#include "content/scenes/UiParts.h"
#include "engine/core/GameObject.h"
#include "game/menu/ClickSound.h"

namespace content::game::style {

using namespace engine;

void Fit(Text* label, int size) {
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = size;
    // Integer division: 76 may shrink to 38, an odd 35 to 17.
    label->resizeTextMinSize = size / 2;
}

Text* Heading(RectTransform* area, const char* key, int size, const char* name) {
    Text* label = ui::Translated(area, name, key, size, Color::white());
    label->fontStyle = FontStyle::Bold;
    Fit(label, size);
    return label;
}

Button* BigButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  const char* key, int fontSize, const Color& color) {
    RectTransform* rect = ui::Rect(parent, name, anchor, position, size);
    ui::Panel(rect, "button", color);
    // The label has its own area, 20 units in from the sides and 10 from the top and bottom: a 700
    // by 140 button leaves it 660 by 120.
    Text* label = ui::Translated(ui::Rect(rect, name + " Label Area", {0.5f, 0.5f}, {}, {size.x - 40.0f, size.y - 20.0f}),
                                 name + " Label", key, fontSize, Color::white());
    label->fontStyle = FontStyle::Bold;
    Fit(label, fontSize);
    auto* button = rect->gameObject()->AddComponent<Button>();
    rect->gameObject()->AddComponent<GameAssets::Scripts::UI::ClickSound>();
    return button;
}

}  // namespace content::game::style
