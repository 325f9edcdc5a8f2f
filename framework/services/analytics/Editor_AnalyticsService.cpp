/*
 * Formats the event with Analytics::EventText, so the entry has the same wording as the manager's
 * own debug log.
 */
#include "framework/services/analytics/Editor_AnalyticsService.h"

#include "framework/core/Core.h"
#include "framework/services/analytics/Analytics.h"

namespace Fenn {

void Editor_AnalyticsService::SendEvent(const std::string& eventKey, const AnalyticsParameters* parameters) {
    Internal::Core::LogEditor(Analytics::EventText(eventKey, parameters));
}

}  // namespace Fenn
