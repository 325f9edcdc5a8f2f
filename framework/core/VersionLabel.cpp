/*
 * Writes Core::version into the Text on the same object each time the component is enabled;
 * without a Text it logs an error and stops there.
 */
#include "framework/core/VersionLabel.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/core/Core.h"

namespace Fenn::Internal {

void VersionLabel::OnEnable() {
    auto* label = GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::LogError("VersionLabel on '" + gameObject()->name + "' has no Text on its object.");
        return;
    }
    label->SetText(std::string(Core::version));
}

}  // namespace Fenn::Internal
