#pragma once

#include "engine/core/Behaviour.h"

// A page of the main menu. Pages that build their content when first shown override Initialize.
class Page : public engine::Behaviour {
public:
    bool Initialized = false;

    virtual void Initialize() { Initialized = true; }
    virtual void Activate() {
        if (!Initialized) Initialize();
    }
};
