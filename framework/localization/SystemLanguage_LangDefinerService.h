#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ProcessState.h"
#include "framework/localization/LangDefinerService.h"

namespace Fenn {

// The desktop's own language: the one the command line asks for (--lang ru|en|tr), or else the
// operating system's (LC_ALL, then LC_MESSAGES, then LANG; the first that is set and not empty).
// "ru..." gives RU, "tr..." TR, anything else EN.
class SystemLanguage_LangDefinerService : public LangDefinerService {
public:
    bool supported() const override;
    void Initialize() override { InitCompleted(); }
    Language GetLanguage() override;

    // The language a locale name stands for ("ru_RU.UTF-8", "tr", "C"...).
    static Language FromLocaleName(std::string_view localeName);
    // The operating system's language, from the environment.
    static Language FromEnvironment();

    // What --lang asked for; a process-state reset clears it.
    static void SetOverride(std::optional<Language> language) { override_ = language; }
    static std::optional<Language> languageOverride() { return *override_; }

    // Takes "--lang X" or "--lang=X" out of the arguments (the others stay, in order) and sets the
    // override. False, with a message in error, when the value is missing or not ru, en or tr.
    static bool TakeLanguageOption(std::vector<std::string>& arguments, std::string& error);

private:
    static inline engine::Static<std::optional<Language>> override_;
};

}  // namespace Fenn
