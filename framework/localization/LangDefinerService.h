#pragma once

#include "framework/core/Service.h"
#include "framework/localization/Language.h"

namespace Fenn {

// A backend of LangDefiner: where the game's language comes from.
class LangDefinerService : public Internal::Service {
public:
    virtual Language GetLanguage() = 0;
};

}  // namespace Fenn
