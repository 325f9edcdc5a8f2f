#pragma once

#include "engine/core/Object.h"
#include "framework/services/review/ReviewService.h"
#include "sdk/publisher/HVRatePopup.h"

namespace Fenn {

// The publisher SDK's rating popup, on phones. It reports opening only: the popup never says it closed.
class HLVReviewService : public ReviewService {
public:
    // Set by the scene builder; the SDK's own popup when unset.
    engine::Ref<HV::HVRatePopup> popup;

    bool supported() const override;
    void Initialize() override { InitCompleted(); }
    void Request(Callback onOpened, Callback onClosed) override;
};

}  // namespace Fenn
