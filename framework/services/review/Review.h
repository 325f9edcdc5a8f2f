#pragma once

#include <string>

#include "engine/core/Object.h"
#include "framework/core/Manager.h"
#include "framework/services/review/ReviewService.h"

namespace Fenn {

// Asks the player to rate the game, through the backend chosen at boot.
class Review : public Internal::Manager {
public:
    static constexpr const char* displayName = "Fenn Review";

    static inline engine::Ref<Review> instance;

    // Before the manager has initialized the request is dropped with a warning.
    static void Request(ReviewService::Callback onOpened = nullptr, ReviewService::Callback onClosed = nullptr);

protected:
    std::string managerName() const override { return displayName; }
    void OnInitialized() override;
};

}  // namespace Fenn
