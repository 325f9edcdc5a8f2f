#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "framework/core/Initializable.h"

namespace Fenn {

// The release flag, decided once per launch at boot: set by hand (the "Released" preference or
// alwaysRelease), else by whether the no-ads product costs at least hackPrice.
class Hack : public Initializable {
public:
    static constexpr const char* releasedKey = "Released";

    // Set by the scene builder.
    bool alwaysRelease = false;
    int hackPrice = 0;
    engine::Ref<Initializable> _iap;

    static bool release() { return *release_; }
    // Release mode from the next launch on.
    static void SetRelease();

    void Initialize() override;

    // Whether a price text makes the release mode: its leading whole number is at least hackPrice.
    // A text that does not begin with a digit, or whose number does not fit 32 bits, does not.
    static bool PriceTest(const std::string& price, int hackPrice);

private:
    engine::Routine DecideByPrice();

    static inline engine::Static<bool> release_{false};
};

}  // namespace Fenn
