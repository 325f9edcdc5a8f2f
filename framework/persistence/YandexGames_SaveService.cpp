/*
 * Start-up is a chain: Initialize starts a coroutine that polls the page's ready flag, requests
 * the record, and finishes initialization when the record arrives.
 */
#include "framework/persistence/YandexGames_SaveService.h"

#include <utility>

#include "framework/core/Environment.h"
#include "framework/persistence/YG_Saves.h"

namespace Fenn {

using YandexGames::YG_Saves;

bool YandexGames_SaveService::supported() const {
    return Environment::platform == Environment::Platform::WebGL;
}

void YandexGames_SaveService::Initialize() { StartCoroutine(WaitForPlayer()); }

engine::Routine YandexGames_SaveService::WaitForPlayer() {
    while (!YG_Saves::available()) co_await engine::Wait::SecondsRealtime(0.1f);
    YG_Saves::RequestSaves([this](const std::string& savesData) { OnSavesReceived(savesData); }, this);
}

void YandexGames_SaveService::OnSavesReceived(const std::string& savesData) {
    // Stored before InitCompleted, so code that reacts to completion already reads the record
    // through GetData.
    _savesData = savesData;
    InitCompleted();
}

void YandexGames_SaveService::Commit(const std::string& data, OnCommited onCommited) {
    // onCommited may be empty, so the wrapper tests it; passing this as owner drops an answer that
    // comes after the service is destroyed.
    YG_Saves::SendSaves(
        data,
        [onCommited = std::move(onCommited)](bool success) {
            if (onCommited) onCommited(success);
        },
        this);
}

}  // namespace Fenn
