#include "engine/core/Event.h"

namespace engine::detail {

HandlerId NextHandlerId() {
    // Never reset: an id kept from an earlier run must not match a new handler.
    static HandlerId next = 1;
    return next++;
}

}  // namespace engine::detail
