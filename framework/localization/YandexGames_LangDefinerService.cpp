/*
 * Waits in a coroutine for the page's SDK, then sets the browser language once and reports
 * completion.
 */
#include "framework/localization/YandexGames_LangDefinerService.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/core/Environment.h"
#include "framework/localization/YG_Sdk.h"

namespace Fenn {

using YandexGames::YG_Sdk;

bool YandexGames_LangDefinerService::supported() const {
    return Environment::platform == Environment::Platform::WebGL;
}

void YandexGames_LangDefinerService::Initialize() { StartCoroutine(WaitSdk()); }

engine::Routine YandexGames_LangDefinerService::WaitSdk() {
    while (!YG_Sdk::available()) co_await engine::Wait::Frame();
    // Read once, right after the SDK becomes available: a language text that has not arrived by
    // then counts as empty and gives English.
    const std::string language = YG_Sdk::GetLanguage().value_or("");
    engine::Debug::Log(language);
    if (language == "ru") {
        _browserLanguage = Language::RU;
    } else if (language == "tr") {
        _browserLanguage = Language::TR;
    } else {
        _browserLanguage = Language::EN;
    }
    InitCompleted();
}

}  // namespace Fenn
