#pragma once

#include "framework/core/ButtonHandler.h"

namespace GameAssets::Scripts::UI {

// The click of a button: the effect "click" and, when vibration is on, a light tap.
class ClickSound : public Fenn::ButtonHandler {
protected:
    void OnClick() override;
};

}  // namespace GameAssets::Scripts::UI
