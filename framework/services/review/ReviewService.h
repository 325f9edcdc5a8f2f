/*
 * Declares the call through which a review request reaches a backend.
 */
#pragma once

#include <functional>

#include "framework/core/Service.h"

namespace Fenn {

// One review backend.
class ReviewService : public Internal::Service {
public:
    using Callback = std::function<void()>;

    // Either callback may be empty: Review::Request passes null by default.
    virtual void Request(Callback onOpened, Callback onClosed) = 0;
};

}  // namespace Fenn
