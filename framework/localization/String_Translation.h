#pragma once

#include <string>

#include "framework/localization/Translation.h"

namespace Fenn {

// A translated text.
class String_Translation : public Translation<std::string> {
public:
    using Translation::Translation;
};

}  // namespace Fenn
