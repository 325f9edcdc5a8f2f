/*
 * Static events hold at most one receiver for each kind of page answer, so a request and the
 * callback that answers it need not share an instance. A request replaces the receiver, and a
 * callback takes it out before invoking it. The ready flag is kept apart and gates nothing here.
 */
#include "framework/persistence/YG_Saves.h"

#include <utility>

#include "engine/core/Debug.h"

namespace Fenn::YandexGames {

void YG_Saves::RequestSaves(OnSavesDataReceived handler, const engine::Object* owner) {
    _onSavesDataReceived->Clear();
    if (handler) _onSavesDataReceived->Add(owner, std::move(handler));
}

void YG_Saves::SendSaves(const std::string& /*savesData*/, OnSavesSent handler, const engine::Object* owner) {
    _onSavesSent->Clear();
    if (handler) _onSavesSent->Add(owner, std::move(handler));
}

void YG_Saves::HTML_OnPlayerInitChecked(int initialized) { _playerInitialized = initialized != 0; }

void YG_Saves::HTML_OnSavesSent(int success) {
    // One answer per send: the receiver is taken before it runs, so a repeated answer finds none.
    const engine::Event<bool> receiver = std::exchange(*_onSavesSent, {});
    // The handler runs from the local copy, so it may call SendSaves again and its new receiver
    // survives.
    receiver.Invoke(success != 0);
}

void YG_Saves::HTML_OnSavesReceived(std::string_view savesData) {
    if (!_onSavesDataReceived->HasHandlers()) return;
    // A record of 1048576 bytes passes and one of 1048577 is refused; returning before the
    // exchange keeps the receiver for a later delivery.
    if (savesData.size() > maxSavesDataSize || savesData.find('\0') != std::string_view::npos) {
        engine::Debug::LogError("YG_Saves: refused a record from the page (" +
                                std::to_string(savesData.size()) + " bytes; at most " +
                                std::to_string(maxSavesDataSize) +
                                ", no zero bytes); still waiting for the record.");
        return;
    }
    const engine::Event<const std::string&> receiver = std::exchange(*_onSavesDataReceived, {});
    receiver.Invoke(std::string(savesData));
}

}  // namespace Fenn::YandexGames
