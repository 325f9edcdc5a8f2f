#pragma once

#include "framework/core/ButtonHandler.h"

namespace Fenn {

// A debug button: the saved test counter goes up by one and is committed.
class IncreaseTestCount_Button : public ButtonHandler {
protected:
    void OnClick() override;
};

}  // namespace Fenn
