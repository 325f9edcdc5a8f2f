#pragma once

#include "framework/services/review/ReviewService.h"

namespace Fenn {

// The web page's review dialog, through YG_Review; the game stands still while it is open.
class YandexGames_ReviewService : public ReviewService {
public:
    // Only on the web platform.
    bool supported() const override;
    void Initialize() override { InitCompleted(); }
    void Request(Callback onOpened, Callback onClosed) override;
};

}  // namespace Fenn
