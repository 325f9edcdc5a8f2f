/*
 * The _enabled flag makes repeated Enable or Disable calls count only once in TimeQueue.
 */
#include "framework/core/TimeChanger.h"

namespace Fenn {

void TimeChanger::Enable() {
    if (_enabled) return;
    _enabled = true;
    TimeQueue::AddChange(_timeType);
}

void TimeChanger::Disable() {
    if (!_enabled) return;
    _enabled = false;
    TimeQueue::RemoveChange(_timeType);
}

}  // namespace Fenn
