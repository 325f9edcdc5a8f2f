#pragma once

#include "framework/services/review/ReviewService.h"

namespace Fenn {

// Opens and closes the review at once, writing both to the editor log.
class Test_ReviewService : public ReviewService {
public:
    // Set by the scene builder.
    bool _useInBuild = false;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    void Request(Callback onOpened, Callback onClosed) override;
};

}  // namespace Fenn
