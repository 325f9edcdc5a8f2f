/*
 * Each button forwards its click to the one window it refers to, through Appear to open or
 * ResetAll to close, and does nothing when no window is set.
 */
#pragma once

#include "engine/core/Object.h"
#include "framework/core/ButtonHandler.h"
#include "game/menu/PopUpWindow.h"

// The buttons that open and close a pop-up window.
class OpenWindowButton : public Fenn::ButtonHandler {
public:
    engine::Ref<GameAssets::Scripts::UI::PopUpWindow> windowToOpen;

protected:
    void OnClick() override {
        if (windowToOpen) windowToOpen->Appear();
    }
};

class ClosePopUp : public Fenn::ButtonHandler {
public:
    engine::Ref<GameAssets::Scripts::UI::PopUpWindow> popUpWindowToClose;

protected:
    void OnClick() override {
        if (popUpWindowToClose) popUpWindowToClose->ResetAll();
    }
};
