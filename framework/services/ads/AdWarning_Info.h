#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/Info.h"

namespace Fenn {

// Shows _warning while ads are enabled outside release mode.
class AdWarning_Info : public Info {
public:
    engine::Ref<engine::GameObject> _warning;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

}  // namespace Fenn
