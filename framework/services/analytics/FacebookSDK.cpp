/*
 * Activates the app at once if the SDK is already initialized; otherwise initializes it and
 * activates from the callback, on success only.
 */
#include "framework/services/analytics/FacebookSDK.h"

#include "engine/core/Debug.h"
#include "sdk/social/FB.h"

namespace Fenn {

void FacebookSDK::Awake() {
    if (FB::IsInitialized()) {
        FB::ActivateApp();
        return;
    }
    FB::Init([](bool success) {
        if (success) {
            FB::ActivateApp();
        } else {
            engine::Debug::Log("Failed to Initialize the Facebook SDK");
        }
    });
}

}  // namespace Fenn
