#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn::YandexGames {

// Stands where the web page is told that the game is ready; there is no page on this platform.
class YG_GameReady : public engine::Behaviour {
public:
    void OnEnable() override {}
};

}  // namespace Fenn::YandexGames
