/*
 * Polls the watched object and sends its state's colour each frame, changed or not.
 */
#include "framework/core/InitializingColor_BootStatus.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn::Internal {

void InitializingColor_BootStatus::Update() {
    if (!_initializable) {
        // Update comes back every frame, so the flag limits the error to one.
        if (!reportedMissing_) {
            reportedMissing_ = true;
            engine::Debug::LogError("InitializingColor_BootStatus on '" + gameObject()->name +
                                    "' watches no initializable.");
        }
        return;
    }
    _onStatusColor.Invoke(_initializable->initialized() ? initializedColor : initializingColor);
}

}  // namespace Fenn::Internal
