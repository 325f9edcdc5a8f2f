#pragma once

#include "engine/core/Routine.h"
#include "framework/localization/LangDefinerService.h"

namespace Fenn {

// The browser's language as the web page reports it through YG_Sdk. Only on the web platform.
class YandexGames_LangDefinerService : public LangDefinerService {
public:
    Language _browserLanguage = Language::EN;

    bool supported() const override;
    // Waits frame by frame for the page's SDK, then takes its language: "ru" and "tr" as such, any
    // other text English.
    void Initialize() override;
    Language GetLanguage() override { return _browserLanguage; }

private:
    engine::Routine WaitSdk();
};

}  // namespace Fenn
