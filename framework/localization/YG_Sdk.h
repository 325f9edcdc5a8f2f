#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ProcessState.h"

namespace Fenn::YandexGames {

// The web page's answer on its SDK and the language it reports. The page calls the two HTML_On...
// methods of this object by name; nothing sets the SDK back to unavailable.
class YG_Sdk : public engine::Behaviour {
public:
    // A language text longer than this is not a language code; it is refused.
    static constexpr size_t maxLanguageSize = 32;

    static bool available() { return *_sdkInitialized; }
    // The language text the page sent; nullopt until it has.
    static const std::optional<std::string>& GetLanguage() { return *_receivedLanguage; }

    // Page callbacks. Any non-zero value means initialized.
    void HTML_OnSdkInitChecked(int initialized);
    // An overlong text or one holding control characters is refused and logged.
    void HTML_OnLanguageReceived(std::string_view language);

private:
    static inline engine::Static<bool> _sdkInitialized{false};
    static inline engine::Static<std::optional<std::string>> _receivedLanguage;
};

}  // namespace Fenn::YandexGames
