/*
 * Stores what the page reports in static state, which YandexGames_LangDefinerService polls through
 * the static getters.
 */
#include "framework/localization/YG_Sdk.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Fenn::YandexGames {

void YG_Sdk::HTML_OnSdkInitChecked(int initialized) { _sdkInitialized = initialized != 0; }

void YG_Sdk::HTML_OnLanguageReceived(std::string_view language) {
    const bool control = std::any_of(language.begin(), language.end(), [](char c) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and count as a control character.
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    if (language.size() > maxLanguageSize || control) {
        engine::Debug::LogError("YG_Sdk: refused a language text from the page (" +
                                std::to_string(language.size()) + " bytes; at most " +
                                std::to_string(maxLanguageSize) + ", no control characters).");
        return;
    }
    _receivedLanguage = std::string(language);
}

}  // namespace Fenn::YandexGames
