#include "framework/services/review/YG_Review.h"

#include <utility>

namespace Fenn::YandexGames {

void YG_Review::Request(Callback onOpened, Callback onClosed) {
    // A new request replaces the open one: the replaced one is ended, so whatever it holds (the game's
    // stop) is given back and its caller hears that its dialog closed.
    Callback replaced = std::exchange(*_onClosed, std::move(onClosed));
    _onOpened = std::move(onOpened);
    if (replaced) replaced();
}

void YG_Review::HTML_OnReviewOpened() {
    if (Callback opened = std::exchange(*_onOpened, nullptr)) opened();
}

void YG_Review::HTML_OnReviewClosed() {
    if (Callback closed = std::exchange(*_onClosed, nullptr)) closed();
}

}  // namespace Fenn::YandexGames
