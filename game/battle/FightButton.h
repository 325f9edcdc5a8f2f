#pragma once

#include "engine/core/Object.h"
#include "framework/core/ButtonHandler.h"

class LevelController;

// The between-days Fight button: it hides itself and starts the day.
class FightButton : public Fenn::ButtonHandler {
public:
    engine::Ref<LevelController> levelController;

protected:
    void OnClick() override;
};
