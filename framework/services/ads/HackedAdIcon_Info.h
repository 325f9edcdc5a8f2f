#pragma once

#include "framework/core/Info.h"

namespace Fenn {

// Shown only outside release mode while ads are enabled. Hiding itself disables it, so once hidden
// it stays hidden for the rest of the scene.
class HackedAdIcon_Info : public Info {
protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

}  // namespace Fenn
