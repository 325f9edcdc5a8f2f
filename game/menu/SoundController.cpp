/*
 * A switch holds its flag in memory, and Check pushes that flag out to the knob, the save item
 * and, in SoundController, the mute state of Sound. Awake reads the saved flag before calling
 * Check; a click flips the flag and calls the same Check, so both paths apply the state alike.
 */
#include "game/menu/SoundController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/Sound.h"

namespace {

void Store(std::string_view key, bool value) {
    // A key with no save item is skipped, so the choice then lasts only as long as the switch.
    if (auto* item = Fenn::Saves::Bool.Find(key)) item->SetValue(value);
}

}  // namespace

void SettingSwitch::SlideKnob(bool on) {
    if (!icon) return;
    // Without this, a second click within slideTime would leave two slides pulling the knob to
    // opposite sides.
    engine::Tween::Kill(icon.Get());
    engine::DOAnchorPos(icon.Get(), engine::Vector2(on ? knobOffset : -knobOffset, 0.0f), slideTime)
        .SetUpdate(true)
        .OnComplete(this, [this, on] {
            // The knob may be gone by the time the slide ends.
            if (!icon) return;
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
                image->SetSprite(on ? enableIcon : disableIcon);
            }
        });
}

void SoundController::Awake() {
    const std::string_view key = sound ? Fenn::Key_Save::sound : Fenn::Key_Save::music;
    // Without a save item the switch keeps its default.
    if (Fenn::Saves::Bool.Find(key)) sEnabled = SavedFlag(key);
    Check();
}

void SoundController::OnClick() {
    sEnabled = !sEnabled;
    Check();
}

void SoundController::Check() {
    SlideKnob(sEnabled);
    if (sound) {
        Sound::EnableSound(sEnabled);
        Store(Fenn::Key_Save::sound, sEnabled);
    } else {
        Sound::EnableMusic(sEnabled);
        Store(Fenn::Key_Save::music, sEnabled);
    }
}

void VibrationController::Awake() {
    if (Fenn::Saves::Bool.Find(Fenn::Key_Save::vibration)) vEnabled = SavedFlag(Fenn::Key_Save::vibration);
    Check();
}

void VibrationController::OnClick() {
    vEnabled = !vEnabled;
    Check();
}

void VibrationController::Check() {
    SlideKnob(vEnabled);
    Store(Fenn::Key_Save::vibration, vEnabled);
}
