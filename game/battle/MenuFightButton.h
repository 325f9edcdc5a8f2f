#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/ButtonHandler.h"

class LevelController;

// The main menu's Fight button: it starts a run.
class MenuFightButton : public Fenn::ButtonHandler {
public:
    static inline engine::Static<engine::Event<>> OnButtonClicked;

    engine::Ref<LevelController> levelController;

protected:
    void OnClick() override;
};
