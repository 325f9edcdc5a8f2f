/*
 * Builds the battle screen's speed button from a holder that carries the SpeedControl and a button
 * below it, then links the two in both directions: the control holds the button and its label, and
 * the button's own component holds the control.
 */
#include "content/scenes/game/SpeedButton.h"

#include "content/scenes/UiParts.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/localization/LocalizedString.h"
#include "game/battle/SpeedControl.h"

namespace content::game {

using namespace engine;

SpeedControl* BuildSpeedButton(const BattleScreen& battle) {
    // The holder stays active with the battle screen, so the control can show its button again when
    // the tutorial ends.
    RectTransform* holder = ui::Rect(battle.canvas->transform(), "Speed Control", {0.0f, 1.0f},
                                     {110.0f, -260.0f}, {180.0f, 130.0f});
    Button* button = style::BigButton(holder, "Speed Button", {0.5f, 0.5f}, {}, {180.0f, 130.0f},
                                      SpeedControl::normalKey.data(), 64, style::kGrey);
    auto* control = holder->gameObject()->AddComponent<SpeedControl>();
    control->button = Ref<GameObject>(button->gameObject());
    // The path has to match the names BigButton gives its label objects, which here begin with the
    // button's name, so renaming the button means changing this path too.
    control->label = Ref<Fenn::LocalizedString>(button->transform()
                                                    ->Find("Speed Button Label Area/Speed Button Label")
                                                    ->gameObject()
                                                    ->GetComponent<Fenn::LocalizedString>());
    button->gameObject()->AddComponent<SpeedButton>()->control = Ref<SpeedControl>(control);
    return control;
}

}  // namespace content::game
