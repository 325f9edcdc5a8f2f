#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Fenn {

// Something the boot waits for: not initialized, then initializing (after Initialize), then
// initialized (after InitCompleted), never back.
class Initializable : public engine::Behaviour {
public:
    // Starts initialization; it may complete before returning or later, and ends with InitCompleted.
    virtual void Initialize() = 0;

    bool initialized() const { return initialized_; }
    // Raised once, when initialization completes.
    engine::Event<> onInitialized;

protected:
    virtual void OnInitialized() {}

    // Marks it initialized, runs OnInitialized, then raises onInitialized. A second completion is
    // ignored: listeners (a manager that loads its record on completion) must not run twice.
    void InitCompleted();

private:
    bool initialized_ = false;
};

}  // namespace Fenn
