#pragma once

namespace Fenn {

// The run's trap counters: damage dealt per type and grade, and the traps placed, merged and sold.
// The simulator's report and the end window's run report read them; the run's start clears them.
// Placed: traps that came onto the grid from a card, the tutorial's guided drops among them; a trap
// picked up between days and put down again is a move, counted once. Merged: cards that raised a
// placed trap's grade (never a placement). Sold: cards sold on the trash bin.
// Fixed-size tables, so counting a hit allocates nothing.
class TrapStats {
public:
    // Type identifiers run 1..maxType; anything outside is counted nowhere.
    static constexpr int maxType = 31;
    static constexpr int grades = 3;

    static void AddDamage(int trapType, int grade, float amount);
    static float DamageOfType(int trapType);
    static float DamageOf(int trapType, int grade);
    // Every type's damage together.
    static float TotalDamage();

    static void CountPlaced(int trapType);
    static void CountMerged(int trapType);
    static void CountSold(int trapType);
    static int Placed(int trapType);
    static int Merged(int trapType);
    static int Sold(int trapType);

    static void ResetRun();
};

}  // namespace Fenn
