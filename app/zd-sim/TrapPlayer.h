#pragma once

#include <functional>
#include <map>
#include <string>

#include "nlohmann/json.hpp"
#include "platform/headless/HeadlessDriver.h"

namespace sim {

// The bot's hands between days: in the battle shop it buys the dearest card it can afford (rerolling
// when rich) and closes the shop when nothing more is worth buying; with the shop closed it drags its
// cards onto the grid through the pointer, each onto the first free cell of its footprint.
class TrapPlayer {
public:
    using Tap = std::function<void(float x, float y)>;

    explicit TrapPlayer(engine::HeadlessDriver& driver) : driver_(driver) {}

    // One decision; false when there is nothing for the traps to do now. frames counts what it ran.
    bool Step(const Tap& tap, int& frames);

    int placed = 0;
    int bought = 0;
    int rerolls = 0;

    nlohmann::ordered_json Report() const;

private:
    bool Shop(const Tap& tap);
    bool PlaceCard(int& frames);

    engine::HeadlessDriver& driver_;
    int rerollsThisShop_ = 0;
};

}  // namespace sim
