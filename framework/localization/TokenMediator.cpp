#include "framework/localization/TokenMediator.h"

#include "engine/core/Debug.h"

namespace Fenn {

void TokenMediator::Initialize() { StartCoroutine(WaitInitialization()); }

bool TokenMediator::AllInitialized() {
    bool all = true;
    for (const auto& entry : _waitInitialization) {
        if (!entry) {
            // A missing entry can never complete; waiting for it would hold the boot for ever.
            if (!reportedMissing_) {
                engine::Debug::LogError(
                    "TokenMediator: an entry of its list is missing; it is not waited for.");
                reportedMissing_ = true;
            }
            continue;
        }
        if (!entry->initialized()) all = false;
    }
    return all;
}

engine::Routine TokenMediator::WaitInitialization() {
    while (!AllInitialized()) co_await engine::Wait::Frame();
    InitCompleted();
}

}  // namespace Fenn
