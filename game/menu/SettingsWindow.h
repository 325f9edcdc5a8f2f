#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/menu/PopUpWindow.h"

// The settings: the home button shows only during a run (while the main menu's canvas is off).
class SettingsWindow : public GameAssets::Scripts::UI::PopUpWindow {
public:
    engine::Ref<engine::GameObject> startScreenCanvas;
    engine::Ref<engine::GameObject> home_button;
    engine::Ref<engine::GameObject> windowLast;

    void BeforeAppear() override {
        if (home_button) home_button->SetActive(!startScreenCanvas || !startScreenCanvas->activeInHierarchy());
    }
    void ResetAll() override {
        PopUpWindow::ResetAll();
        if (windowLast) windowLast->SetActive(false);
    }
};
