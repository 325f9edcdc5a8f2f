/*
 * Keeps the run's tallies in one process-wide table, indexed by trap type and, for damage, by
 * grade. Writers and readers check the identifiers first, so one outside the range is ignored or
 * answered with zero and never indexes an array. ResetRun and the callback registered with
 * ProcessState both replace the whole table. It has no lock, so calls must not overlap across
 * threads.
 */
#include "game/traps/TrapStats.h"

#include <array>

#include "engine/core/ProcessState.h"

namespace Fenn {

namespace {

struct Counters {
    // One row more than maxType lets the identifier serve as the index: type 31 uses row 31, and
    // row 0 stays zero.
    std::array<std::array<float, TrapStats::grades>, TrapStats::maxType + 1> damage{};
    std::array<int, TrapStats::maxType + 1> placed{};
    std::array<int, TrapStats::maxType + 1> merged{};
    std::array<int, TrapStats::maxType + 1> sold{};
};

Counters counters;
// The variable exists so that the registration runs during static initialisation.
const bool registered = engine::ProcessState::Register([] { counters = Counters{}; });

bool ValidType(int trapType) { return trapType >= 1 && trapType <= TrapStats::maxType; }
bool ValidGrade(int grade) { return grade >= 0 && grade < TrapStats::grades; }
auto Slot(int trapType) { return static_cast<std::size_t>(trapType); }

}  // namespace

// The test is written as !(amount > 0) so that NaN is refused too; once added, it would turn every
// later sum into NaN.
void TrapStats::AddDamage(int trapType, int grade, float amount) {
    // A hit on an already dead zombie still counts: the trap dealt it, as the zombie's TakeDamage saw it.
    if (!ValidType(trapType) || !ValidGrade(grade) || !(amount > 0.0f)) return;
    counters.damage[Slot(trapType)][static_cast<std::size_t>(grade)] += amount;
}

float TrapStats::DamageOfType(int trapType) {
    if (!ValidType(trapType)) return 0.0f;
    float sum = 0.0f;
    for (float d : counters.damage[Slot(trapType)]) sum += d;
    return sum;
}

float TrapStats::DamageOf(int trapType, int grade) {
    if (!ValidType(trapType) || !ValidGrade(grade)) return 0.0f;
    return counters.damage[Slot(trapType)][static_cast<std::size_t>(grade)];
}

float TrapStats::TotalDamage() {
    float sum = 0.0f;
    for (int type = 1; type <= maxType; ++type) sum += DamageOfType(type);
    return sum;
}

void TrapStats::CountPlaced(int trapType) {
    if (ValidType(trapType)) ++counters.placed[Slot(trapType)];
}
void TrapStats::CountMerged(int trapType) {
    if (ValidType(trapType)) ++counters.merged[Slot(trapType)];
}
void TrapStats::CountSold(int trapType) {
    if (ValidType(trapType)) ++counters.sold[Slot(trapType)];
}

int TrapStats::Placed(int trapType) { return ValidType(trapType) ? counters.placed[Slot(trapType)] : 0; }
int TrapStats::Merged(int trapType) { return ValidType(trapType) ? counters.merged[Slot(trapType)] : 0; }
int TrapStats::Sold(int trapType) { return ValidType(trapType) ? counters.sold[Slot(trapType)] : 0; }

void TrapStats::ResetRun() { counters = Counters{}; }

}  // namespace Fenn
