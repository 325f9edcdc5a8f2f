/*
 * Forwards a rating request from a static call to the backend held by the registered manager.
 */
#include "framework/services/review/Review.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Core.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Review::instance = nullptr; });

}  // namespace

void Review::OnInitialized() {
    instance = this;
    Log(Internal::Core::Message::Initialized(displayName));
}

void Review::Request(ReviewService::Callback onOpened, ReviewService::Callback onClosed) {
    Review* manager = instance.Get();
    // Null without a manager, without a service, or when the service is no ReviewService, so one
    // test covers all three.
    auto* backend = manager ? dynamic_cast<ReviewService*>(manager->supportedService()) : nullptr;
    if (!backend) {
        engine::Debug::LogWarning(Internal::Core::Prefix(displayName) + "Not initialized; request dropped.");
        // Neither callback runs for a dropped request.
        return;
    }
    backend->Request(std::move(onOpened), std::move(onClosed));
    manager->Log("Requested.");
}

}  // namespace Fenn
