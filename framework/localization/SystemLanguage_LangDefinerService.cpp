/*
 * Chooses the desktop language from a command-line override, or else from the locale variables of
 * the environment. TakeLanguageOption stores the override and removes the option from the
 * arguments. GetLanguage looks at the override first on each call, so the option has to be taken
 * before the language is asked for.
 */
#include "framework/localization/SystemLanguage_LangDefinerService.h"

#include <cctype>
#include <cstdlib>

#include "framework/core/Environment.h"

namespace Fenn {

namespace {

constexpr std::string_view option = "--lang";

bool SetFromValue(std::string_view value, std::string& error) {
    const std::optional<Language> language = LanguageFromCode(value);
    if (!language) {
        error = "--lang: \"" + std::string(value) + "\" is not a language of the game; use ru, en or tr.";
        return false;
    }
    SystemLanguage_LangDefinerService::SetOverride(language);
    return true;
}

}  // namespace

bool SystemLanguage_LangDefinerService::supported() const {
    return Environment::platform == Environment::Platform::Desctop;
}

Language SystemLanguage_LangDefinerService::GetLanguage() {
    if (const auto chosen = languageOverride()) return *chosen;
    return FromEnvironment();
}

Language SystemLanguage_LangDefinerService::FromLocaleName(std::string_view localeName) {
    // The language is the part before the territory, the code set and the modifier: "ru" of "ru_RU.UTF-8".
    const std::string_view code = localeName.substr(0, localeName.find_first_of("_.@-"));
    const std::optional<Language> language = LanguageFromCode(code);
    // An empty optional compares unequal to both languages, so the dereference happens only when a
    // value is present.
    return language == Language::RU || language == Language::TR ? *language : Language::EN;
}

Language SystemLanguage_LangDefinerService::FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return FromLocaleName(value);
    }
    return Language::EN;
}

bool SystemLanguage_LangDefinerService::TakeLanguageOption(std::vector<std::string>& arguments,
                                                           std::string& error) {
    // Stops at the first occurrence, so a second option stays in the arguments.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == option) {
            if (i + 1 >= arguments.size()) {
                error = "--lang needs a value: ru, en or tr.";
                return false;
            }
            // The value is used before the erase, which shifts the later strings and ends the
            // validity of the reference to this one. Both entries are removed even when the value
            // is refused.
            const bool ok = SetFromValue(arguments[i + 1], error);
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return ok;
        }
        if (argument.starts_with(std::string(option) + "=")) {
            // Cuts after the equals sign: the option has 6 characters, so "--lang=tr" is read from
            // index 7 and gives "tr".
            const bool ok = SetFromValue(std::string_view(argument).substr(option.size() + 1), error);
            arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
            return ok;
        }
    }
    return true;
}

}  // namespace Fenn
