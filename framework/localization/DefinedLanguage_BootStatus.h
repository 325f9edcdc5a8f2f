#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "framework/localization/Language.h"

namespace Fenn::Internal {

// The boot screen's language line: bound to LangDefiner's defined language, it hands "Language: XX"
// to its listeners (a label's text, bound by the scene builder).
class DefinedLanguage_BootStatus : public engine::Behaviour {
public:
    engine::UIEvent<std::string> _onLanguageDefined;

    void SetLanguage(Language language);
};

}  // namespace Fenn::Internal
