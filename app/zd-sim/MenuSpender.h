#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sim {

// The simulator player's shopping between runs: in the main menu it opens the gun, roof or traps page
// with the lower panel's icons and taps the cheapest buy button the bank covers, a trap unlock before
// any gun or roof level (or a free offer, whose ad the player then watches), scrolling the trap list to
// bring a card's button into view, one gesture per step, until nothing is affordable; then it goes back
// to the game page.
class MenuSpender {
public:
    struct Purchase {
        std::string what;  // "gun 0" .. "gun 2", "roof 0" .. "roof 9", "trap 5" (a trap type unlocked)
        int price = 0;     // 0 for a free level
    };

    using Tap = std::function<void(float x, float y)>;
    using Drag = std::function<void(float fromX, float fromY, float toX, float toY)>;

    // Before each visit of the menu.
    void Reset() { stage_ = Stage::Choose; }
    // One tap toward spending the bank, recorded in bought; false once this visit is over.
    bool Step(const Tap& tap, std::vector<Purchase>& bought) { return Step(tap, nullptr, bought); }
    // The same, scrolling lists with drag (without one, a trap card out of view is not bought).
    bool Step(const Tap& tap, const Drag& drag, std::vector<Purchase>& bought);

private:
    enum class Stage { Choose, Back, Done };
    Stage stage_ = Stage::Done;
};

}  // namespace sim
