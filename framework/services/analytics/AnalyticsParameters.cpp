/*
 * Turns variant values into text with one overload per type, and finds a parameter by scanning the
 * vector from the front.
 */
#include "framework/services/analytics/AnalyticsParameters.h"

#include "engine/core/Locale.h"

namespace Fenn {

std::string AnalyticsValueText(const AnalyticsValue& value) {
    struct Text {
        // Numbers are written with the current culture, so code that reads these texts back has to
        // parse with the same one.
        std::string operator()(int v) const { return engine::Locale::Current().IntToString(v); }
        std::string operator()(float v) const { return engine::Locale::Current().FloatToString(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Text{}, value);
}

// The pointer leads into the caller's vector and is good only until that vector changes or goes
// away.
const AnalyticsValue* FindAnalyticsParameter(const AnalyticsParameters& parameters, const std::string& name) {
    for (const auto& [key, value] : parameters)
        if (key == name) return &value;
    return nullptr;
}

}  // namespace Fenn
