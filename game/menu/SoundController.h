#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/core/ButtonHandler.h"

// A settings switch with a sliding knob, following a saved flag. SoundController switches the music
// or the sound effects; VibrationController the vibration.
class SettingSwitch : public Fenn::ButtonHandler {
public:
    static constexpr float knobOffset = 60.0f;
    static constexpr float slideTime = 0.1f;

    std::shared_ptr<engine::Sprite> enableIcon;
    std::shared_ptr<engine::Sprite> disableIcon;
    engine::Ref<engine::RectTransform> icon;

protected:
    // Slides the knob to the state's side and shows its picture when it gets there.
    void SlideKnob(bool on);
};

class SoundController : public SettingSwitch {
public:
    // True: the sound effects switch; false: the music switch.
    bool sound = false;
    bool sEnabled = true;

    void Awake() override;
    void Check();

protected:
    void OnClick() override;
};

class VibrationController : public SettingSwitch {
public:
    bool vEnabled = true;

    void Awake() override;
    void Check();

protected:
    void OnClick() override;
};
