#pragma once

#include "engine/core/Object.h"
#include "framework/core/ButtonHandler.h"
#include "game/battle/EndWindow.h"

// The end window's x2: doubles the run's money for a rewarded ad.
class DoubleMoney : public Fenn::ButtonHandler {
public:
    engine::Ref<EndWindow> endWindow;

protected:
    void OnClick() override {
        if (endWindow) endWindow->RequestDouble();
    }
};
