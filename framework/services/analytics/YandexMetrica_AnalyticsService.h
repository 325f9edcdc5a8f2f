#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/services/analytics/AnalyticsService.h"

namespace Fenn {

// The web backend: writes the parameters as JSON itself and hands them to the page's counter.
class YandexMetrica_AnalyticsService : public AnalyticsService {
public:
    using TextParameters = std::vector<std::pair<std::string, std::string>>;

    // Set by the scene builder: the web analytics counter.
    int _counterId = 0;

    // Only on the web platform.
    bool supported() const override;
    void Initialize() override { InitCompleted(); }
    void SendEvent(const std::string& eventName, const AnalyticsParameters* parameters) override;

    // {"name":value,...} without blanks; pairs with an empty name or value are left out, and the empty
    // string stands for no pair at all. Names are escaped like string values, so any name stays valid.
    static std::string ToJson(const TextParameters& dictionary);
    // A whole number, then a number, then true/false, else a quoted string, as JSON.
    static std::string GetValueString(const std::string& value);
};

}  // namespace Fenn
