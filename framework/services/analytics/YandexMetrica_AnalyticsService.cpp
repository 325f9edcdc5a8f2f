/*
 * Turns the parameters into text, then into one flat JSON object, and hands that to the page's
 * counter with the event name. The original types are not carried along: GetValueString judges
 * each text afresh as number, boolean or string. A string parameter "12" is therefore sent as the
 * number 12.
 */
#include "framework/services/analytics/YandexMetrica_AnalyticsService.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Locale.h"
#include "framework/core/Environment.h"
#include "framework/services/analytics/YG_Analytics.h"

namespace Fenn {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char can be
    // negative, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Returns a view into the caller's text, which has to outlive it. The range from tab to carriage
// return also covers line feed, vertical tab and form feed.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Backslashes doubled, then quotes escaped; control characters become \u00XX so the text stays JSON.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '"') {
            out += "\\\"";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

bool YandexMetrica_AnalyticsService::supported() const {
    return !Environment::editor && Environment::platform == Environment::Platform::WebGL;
}

void YandexMetrica_AnalyticsService::SendEvent(const std::string& eventName, const AnalyticsParameters* parameters) {
    // Stays empty without parameters, the same text ToJson gives when it has nothing to write.
    std::string eventData;
    if (parameters) {
        TextParameters texts;
        texts.reserve(parameters->size());
        for (const auto& [name, value] : *parameters) texts.emplace_back(name, AnalyticsValueText(value));
        eventData = ToJson(texts);
    }
    YandexGames::YG_Analytics::SendEvent(_counterId, eventName, eventData);
}

std::string YandexMetrica_AnalyticsService::ToJson(const TextParameters& dictionary) {
    std::string json = "{";
    bool wrote = false;
    for (const auto& [name, value] : dictionary) {
        // A pair with an empty name or an empty value is left out entirely.
        if (name.empty() || value.empty()) continue;
        json += Quoted(name) + ":" + GetValueString(value) + ",";
        wrote = true;
    }
    if (!wrote) return "";
    // Each pair ends with a comma, and the last one is overwritten: {"level":3, becomes
    // {"level":3}. With no pair written the last character would be the opening brace, hence the
    // early return.
    json.back() = '}';
    return json;
}

std::string YandexMetrica_AnalyticsService::GetValueString(const std::string& value) {
    const engine::Culture& device = engine::Locale::Current();
    // Whole numbers are tried first, so they never pass through a floating-point value. Reading
    // uses the current culture, which wrote the text, and writing uses the invariant one, as JSON
    // needs a decimal point: "1,5" from a comma culture is sent as 1.5.
    if (const auto whole = device.TryParseInt(value)) return engine::Locale::Invariant().IntToString(*whole);
    // NaN and the infinities read as floats but are no JSON numbers: they stay strings.
    if (const auto number = device.TryParseFloat(value); number && std::isfinite(*number))
        return engine::Locale::Invariant().FloatToString(*number);
    // Turns the "True" that a bool was written as into JSON's true. Trimming and lower case serve
    // only this test; other text is quoted unchanged.
    const std::string word = Lower(Trimmed(value));
    if (word == "true" || word == "false") return word;
    return Quoted(value);
}

}  // namespace Fenn
