#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Fenn {

// Two debug buttons: an interstitial and a rewarded ad of the "none" placement; the reward adds 3 to
// the saved test counter.
class AdsTestWindow : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _interstitialButton;
    engine::Ref<engine::Button> _rewardedButton;

    void Start() override;
};

}  // namespace Fenn
