#include "framework/services/review/YandexGames_ReviewService.h"

#include <memory>
#include <utility>

#include "framework/core/Environment.h"
#include "framework/core/TimeQueue.h"
#include "framework/services/review/YG_Review.h"

namespace Fenn {

bool YandexGames_ReviewService::supported() const {
    return Environment::platform == Environment::Platform::WebGL;
}

void YandexGames_ReviewService::Request(Callback onOpened, Callback onClosed) {
    // The stop is given back only if this request took one, so a close without an open stops nothing.
    auto stopped = std::make_shared<bool>(false);
    YandexGames::YG_Review::Request(
        [onOpened = std::move(onOpened), stopped] {
            if (onOpened) onOpened();
            if (*stopped) return;
            *stopped = true;
            TimeQueue::AddChange(TimeQueue::TimeType::StopAll);
        },
        [onClosed = std::move(onClosed), stopped] {
            if (onClosed) onClosed();
            if (!*stopped) return;
            *stopped = false;
            TimeQueue::RemoveChange(TimeQueue::TimeType::StopAll);
        });
}

}  // namespace Fenn
