#include "framework/services/analytics/YG_Analytics.h"

namespace Fenn::YandexGames {

void YG_Analytics::SendEvent(int /*yandexMetricaCounterId*/, const std::string& /*eventName*/,
                             const std::string& /*eventData*/) {}

}  // namespace Fenn::YandexGames
