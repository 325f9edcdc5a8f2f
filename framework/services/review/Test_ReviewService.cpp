/*
 * Plays a whole review without a dialog: both callbacks run before Request returns, opened first
 * and then closed.
 */
#include "framework/services/review/Test_ReviewService.h"

#include "framework/core/Core.h"

namespace Fenn {

void Test_ReviewService::Request(Callback onOpened, Callback onClosed) {
    Internal::Core::LogEditor("Review opened.");
    if (onOpened) onOpened();
    Internal::Core::LogEditor("Review closed.");
    if (onClosed) onClosed();
}

}  // namespace Fenn
