#pragma once

#include "framework/localization/LangDefinerService.h"

namespace Fenn {

// The language chosen in the scene, on every platform.
class ConstantLanguage_LangDefinerService : public LangDefinerService {
public:
    // Set by the scene builder.
    Language _selectedLanguage = Language::EN;

    bool supported() const override { return true; }
    void Initialize() override { InitCompleted(); }
    Language GetLanguage() override { return _selectedLanguage; }
};

}  // namespace Fenn
