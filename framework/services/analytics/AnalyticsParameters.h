#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Fenn {

// One parameter value of an analytics event; every backend turns it into text the same way
// (AnalyticsValueText).
using AnalyticsValue = std::variant<int, float, bool, std::string>;

// The named parameters of an event. The order of insertion is the order every backend writes them
// in; a name appears at most once.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

// The default text of a value: an int in plain decimal, a float in the shortest invariant form,
// a bool as "True"/"False", a string as is.
std::string AnalyticsValueText(const AnalyticsValue& value);

// The value under name, or null.
const AnalyticsValue* FindAnalyticsParameter(const AnalyticsParameters& parameters, const std::string& name);

}  // namespace Fenn
