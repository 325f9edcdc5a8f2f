/*
 * Sends a day event under the given name, with the day number as its single parameter, "level".
 */
#include "game/battle/LevelEvents.h"

#include "framework/services/analytics/Analytics.h"

namespace LevelEvents {

void Send(const std::string& eventName, int dayNumber) {
    const Fenn::AnalyticsParameters parameters{{"level", Fenn::AnalyticsValue(dayNumber)}};
    Fenn::Analytics::SendEvent(eventName, &parameters);
}

}  // namespace LevelEvents
