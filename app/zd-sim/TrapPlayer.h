#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "game/traps/TrapStats.h"
#include "nlohmann/json.hpp"
#include "platform/headless/HeadlessDriver.h"

class Card;

namespace sim {

// The run's trap figures as the game counted them: damage per type and grade, traps placed, merged
// and sold (as Fenn::TrapStats defines them: a picked-up trap put down again is not placed twice, the
// tutorial's guided drops count). Copied from the game's counters while a run goes on, so a finished
// run keeps its own.
struct TrapTally {
    static constexpr int types = Fenn::TrapStats::maxType + 1;
    std::array<std::array<float, Fenn::TrapStats::grades>, types> damage{};
    std::array<int, types> placed{};
    std::array<int, types> merged{};
    std::array<int, types> sold{};

    void Capture();
    // "damage" by type ("total" and "grades"), "placed", "merged" and "sold" by type and in all; types
    // that did nothing are left out.
    nlohmann::ordered_json Json() const;
};

// The bot's hands between days: in the battle shop it buys the dearest card it can afford (rerolling
// when rich) and closes the shop when nothing more is worth buying; with the shop closed it drags each
// card onto an equal placed trap to merge them, or else onto the free place nearest the middle of the
// wall's foot, and sells on the trash bin a card that neither merges nor fits anywhere.
class TrapPlayer {
public:
    using Tap = std::function<void(float x, float y)>;

    explicit TrapPlayer(engine::HeadlessDriver& driver) : driver_(driver) {}

    // One decision; false when there is nothing for the traps to do now. frames counts what it ran.
    bool Step(const Tap& tap, int& frames);

    // The bot's own drags by their outcome (the tutorial's guided drags are not the bot's): cards that
    // became new traps, cards merged into a placed trap, cards sold on the trash bin.
    int placed = 0;
    int merged = 0;
    int sold = 0;
    int bought = 0;
    int rerolls = 0;

    nlohmann::ordered_json Report() const;

private:
    bool Shop(const Tap& tap);
    bool PlaceCard(int& frames);
    // Drags the card so that its drag point ends over the cell, or to a screen point.
    void DragCardTo(Card* card, engine::Vector2Int cell, int& frames);
    void DragCardTo(Card* card, engine::Vector2 point, int& frames);
    // Drags the card there and counts what the drop did in placed, merged or sold.
    template <typename Where>
    void DropAndCount(Card* card, Where where, int& frames);

    engine::HeadlessDriver& driver_;
    int rerollsThisShop_ = 0;
    // The card last dragged and how many drags in a row it has had.
    engine::Ref<Card> lastCard_;
    int tries_ = 0;
};

}  // namespace sim
