#include "engine/core/ProcessState.h"

#include <vector>

namespace engine {
namespace {

// Function-local so registration from other translation units' static initialisers is safe.
std::vector<ProcessState::Resetter>& Resetters() {
    static auto* resetters = new std::vector<ProcessState::Resetter>();
    return *resetters;
}

}  // namespace

bool ProcessState::Register(Resetter resetter) {
    Resetters().push_back(std::move(resetter));
    return true;
}

void ProcessState::ResetAll() {
    // Index loop: a resetter may register further state while it runs.
    auto& all = Resetters();
    for (size_t i = 0; i < all.size(); ++i) all[i]();
}

}  // namespace engine
