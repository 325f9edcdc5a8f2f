#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Controller.h"
#include "game/menu/PopUpWindow.h"

namespace GameAssets::Scripts::UI {

// Starts the pop-up windows that are its direct children, hidden, in child order.
class WindowsInitializer : public Fenn::Controller {
public:
    std::vector<engine::Ref<PopUpWindow>> popUpWindows;

    void Initialize() override;
};

}  // namespace GameAssets::Scripts::UI
