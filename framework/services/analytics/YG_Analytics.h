#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Fenn::YandexGames {

// The web page's analytics counter. There is no page on this platform: a request goes nowhere.
class YG_Analytics : public engine::Behaviour {
public:
    static void SendEvent(int yandexMetricaCounterId, const std::string& eventName, const std::string& eventData);
};

}  // namespace Fenn::YandexGames
