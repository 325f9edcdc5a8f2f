/*
 * Converts between Language values and two-letter codes. A new language needs a case in ToString
 * and a line in LanguageFromCode.
 */
#include "framework/localization/Language.h"

#include <cctype>
#include <string>

namespace Fenn {

std::string_view ToString(Language language) {
    switch (language) {
        case Language::RU:
            return "RU";
        case Language::EN:
            return "EN";
        case Language::TR:
            return "TR";
    }
    return "?";
}

std::optional<Language> LanguageFromCode(std::string_view code) {
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (const char c : code) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "ru") return Language::RU;
    if (lower == "en") return Language::EN;
    if (lower == "tr") return Language::TR;
    return std::nullopt;
}

}  // namespace Fenn
