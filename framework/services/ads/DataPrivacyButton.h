#pragma once

#include "framework/core/ButtonHandler.h"

namespace Fenn {

// Opens the publisher SDK's privacy and consent screen.
class DataPrivacyButton : public ButtonHandler {
protected:
    void OnClick() override;
};

}  // namespace Fenn
