/*
 * Runs the scene's start-up in one pass: music first, then the controllers, where a missing entry
 * does not stop those after it.
 */
#include "framework/core/ControllerInitializer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

void ControllerInitializer::Awake() {
    // Calling an empty std::function would throw.
    if (*playMusic) (*playMusic)(menuMusic, true);
    for (size_t i = 0; i < controllers.size(); ++i) {
        Controller* controller = controllers[i].Get();
        if (!controller) {
            engine::Debug::LogError("ControllerInitializer on '" + gameObject()->name + "': entry " +
                                    std::to_string(i) + " of its controllers is missing; skipped.");
            continue;
        }
        controller->Initialize();
    }
}

}  // namespace Fenn
