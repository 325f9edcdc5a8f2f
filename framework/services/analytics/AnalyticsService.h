#pragma once

#include <string>

#include "framework/core/Service.h"
#include "framework/services/analytics/AnalyticsParameters.h"

namespace Fenn {

// One analytics backend. parameters is null when the event has none.
class AnalyticsService : public Internal::Service {
public:
    virtual void SendEvent(const std::string& eventKey, const AnalyticsParameters* parameters) = 0;
};

}  // namespace Fenn
