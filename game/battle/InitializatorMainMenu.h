#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Controller.h"

// Initializes the main menu's pages in their order.
class InitializatorMainMenu : public Fenn::Controller {
public:
    // Set by the scene builder.
    std::vector<engine::Ref<Fenn::Controller>> pagesList;

    void Initialize() override {
        for (const auto& page : pagesList) {
            if (page) page->Initialize();
        }
    }
};
