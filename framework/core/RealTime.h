#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/ProcessState.h"

namespace Fenn {

// Measures how long the application was away (from the saved "lt" stamp), keeps that stamp on the
// last second the game ran, and reports passed real time: once at the end of the boot with the time
// away, then 1 s with every "one_second" tick of the Repeater.
class RealTime : public engine::Behaviour {
public:
    using OnTimePassed = std::function<void(float seconds)>;
    // Seconds of real time that passed; never negative (a clock set back counts as 0).
    static inline engine::Static<engine::Event<float>> onTimePassed;

    void Awake() override;

private:
    void Boot();
    void OneSecond();
    void PassTime(double seconds);
};

}  // namespace Fenn
