/*
 * Completes an initialization once, notifying the subclass before outside listeners.
 */
#include "framework/core/Initializable.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

void Initializable::InitCompleted() {
    if (initialized_) {
        const std::string owner = gameObject() ? gameObject()->name : std::string("?");
        engine::Debug::LogWarning("'" + owner +
                                  "' completed its initialization again; the repeat is ignored.");
        return;
    }
    // Set before the calls below, so they read initialized() as true and a nested completion is
    // ignored.
    initialized_ = true;
    OnInitialized();
    onInitialized.Invoke();
}

}  // namespace Fenn
