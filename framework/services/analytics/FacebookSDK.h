#pragma once

#include "engine/core/Behaviour.h"

namespace Fenn {

// Starts the social SDK when the app launches and reports the app as activated.
class FacebookSDK : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Fenn
