#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/ButtonHandler.h"
#include "framework/localization/LocalizedString.h"

// The battle's game speed, x1 or x2. While the battle screen is shown with x2 chosen, it holds one
// Fast request of the time-scale queue: a pop-up's pause outranks it, so windows still stop the game
// and their own animations (on unscaled time) keep their pace. The choice is saved in the preferences.
// While the battle tutorial is still to be played the button is hidden and the game runs at x1.
class SpeedControl : public engine::Behaviour {
public:
    static constexpr std::string_view prefsKey = "gameSpeed";
    static constexpr std::string_view normalKey = "battle_speed_x1";
    static constexpr std::string_view fastKey = "battle_speed_x2";

    // Set by the scene builder: the button's object (hidden during the tutorial) and its label.
    engine::Ref<engine::GameObject> button;
    engine::Ref<Fenn::LocalizedString> label;

    // The saved speed, 1 or 2; anything else stored reads as 1.
    static int SavedSpeed();
    static void SaveSpeed(int speed);

    // The button's click: x1 to x2 and back, saved at once.
    void Toggle();
    bool IsFast() const { return fast_; }
    // This control holds a Fast request now.
    bool IsHolding() const { return holding_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Hold(bool hold);

    bool fast_ = false;
    bool holding_ = false;
};

// The speed button: its click toggles the control.
class SpeedButton : public Fenn::ButtonHandler {
public:
    engine::Ref<SpeedControl> control;

protected:
    void OnClick() override {
        if (control) control->Toggle();
    }
};
