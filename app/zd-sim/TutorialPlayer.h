#pragma once

#include <functional>

#include "platform/headless/HeadlessDriver.h"

namespace sim {

// The bot's way through the tutorials: it does what the spotlight shows, as a new player would. With
// the dark overlay up it taps the hole; with a drag hint it drags from the finger's start to its end;
// with the menu's finger alone it taps what the finger points at; while the counters are explained
// it taps to go on. Everything is read from the overlay's and the finger's public state.
class TutorialPlayer {
public:
    using Tap = std::function<void(float x, float y)>;

    explicit TutorialPlayer(engine::HeadlessDriver& driver) : driver_(driver) {}

    // A lesson is due but has not shown its first step yet (the first run's guide for a new player,
    // the gun's lesson while the menu comes back): the menu's taps wait for it.
    static bool Starting();

    // One move; false when no tutorial shows anything to do now. frames counts what it ran.
    bool Step(const Tap& tap, int& frames);

    int taps = 0;
    int drags = 0;

private:
    void Settle(int& frames);

    engine::HeadlessDriver& driver_;
    // Taps at the hole over the held zombie: when one misses its body, the bot aims at the zombie itself.
    int zombieTaps_ = 0;
};

}  // namespace sim
