#pragma once

#include <optional>
#include <string_view>

namespace Fenn {

enum class Language { RU = 0, EN = 1, TR = 2 };

// "RU", "EN" or "TR"; "?" for a value outside the enumeration.
std::string_view ToString(Language language);
// The language of a two-letter code ("ru", "EN"...), in any letter case; nullopt for any other text.
std::optional<Language> LanguageFromCode(std::string_view code);

}  // namespace Fenn
