#include "framework/services/review/YG_Review.h"

#include <utility>

namespace Fenn::YandexGames {

void YG_Review::Request(Callback onOpened, Callback onClosed) {
    _onOpened = std::move(onOpened);
    _onClosed = std::move(onClosed);
}

void YG_Review::HTML_OnReviewOpened() {
    if (Callback opened = std::exchange(*_onOpened, nullptr)) opened();
}

void YG_Review::HTML_OnReviewClosed() {
    if (Callback closed = std::exchange(*_onClosed, nullptr)) closed();
}

}  // namespace Fenn::YandexGames
