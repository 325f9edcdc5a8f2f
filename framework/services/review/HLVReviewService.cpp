/*
 * Asks the publisher SDK to show its rating popup on Android and runs the opened callback straight
 * after.
 */
#include "framework/services/review/HLVReviewService.h"

#include "framework/core/Environment.h"

namespace Fenn {

bool HLVReviewService::supported() const { return Environment::platform == Environment::Platform::Android; }

void HLVReviewService::Request(Callback onOpened, Callback /*onClosed*/) {
    HV::HVRatePopup::Show(-1);
    if (onOpened) onOpened();
}

}  // namespace Fenn
