/*
 * Turns a language into a line such as "Language: EN" for its listeners.
 */
#include "framework/localization/DefinedLanguage_BootStatus.h"

namespace Fenn::Internal {

void DefinedLanguage_BootStatus::SetLanguage(Language language) {
    _onLanguageDefined.Invoke("Language: " + std::string(ToString(language)));
}

}  // namespace Fenn::Internal
