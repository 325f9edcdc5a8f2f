#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace Fenn::YandexGames {

// The web page's side of the cloud save: requests go out to the page, and the page calls the three
// HTML_On... methods of this object by name. There is no page on this platform, so requests only
// register their receiver. What the page hands in is outside input and is checked here.
class YG_Saves : public engine::Behaviour {
public:
    using OnSavesSent = std::function<void(bool success)>;
    using OnSavesDataReceived = std::function<void(const std::string& savesData)>;

    // The largest record the page may deliver; anything longer is refused.
    static constexpr size_t maxSavesDataSize = 1 << 20;

    // The page has reported the player's save service ready.
    static bool available() { return *_playerInitialized; }

    // The handler becomes the only receiver of the page's record (replacing an earlier one) and gets
    // one delivery. A handler given an owner never runs after that object is destroyed.
    static void RequestSaves(OnSavesDataReceived handler, const engine::Object* owner = nullptr);
    // The handler becomes the only receiver of the page's answer to this send, and gets one answer.
    static void SendSaves(const std::string& savesData, OnSavesSent handler,
                          const engine::Object* owner = nullptr);

    // Page callbacks: integers are flags, any non-zero value meaning true.
    void HTML_OnPlayerInitChecked(int initialized);
    // Without a send waiting for it, an answer does nothing.
    void HTML_OnSavesSent(int success);
    // Without a request waiting for it, a record does nothing. A record longer than maxSavesDataSize
    // or holding a zero byte is refused and logged; the request keeps waiting.
    void HTML_OnSavesReceived(std::string_view savesData);

private:
    static inline engine::Static<bool> _playerInitialized{false};
    static inline engine::Static<engine::Event<bool>> _onSavesSent;
    static inline engine::Static<engine::Event<const std::string&>> _onSavesDataReceived;
};

}  // namespace Fenn::YandexGames
