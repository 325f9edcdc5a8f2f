#pragma once

#include <string>

#include "engine/core/Component.h"

// Names the template a zombie model was made from, so the model can go back to that template's pool.
class ZombieModelReference : public engine::Component {
public:
    std::string templateName;
};
