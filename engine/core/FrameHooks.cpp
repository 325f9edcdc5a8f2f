#include "engine/core/FrameHooks.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

bool FrameHooks::Add(FramePhase phase, Hook hook) {
    Hook* slots = hooks_[static_cast<int>(phase)];
    for (int i = 0; i < kPerPhase; ++i) {
        if (slots[i] == hook) return true;
        if (!slots[i]) {
            slots[i] = hook;
            return true;
        }
    }
    // Only engine modules register, a fixed handful: running out is a wiring mistake to fix at once.
    std::fprintf(stderr, "FrameHooks: more than %d hooks for one phase\n", kPerPhase);
    std::abort();
}

void FrameHooks::Run(FramePhase phase) {
    for (Hook hook : hooks_[static_cast<int>(phase)]) {
        if (!hook) return;
        hook();
    }
}

}  // namespace engine
