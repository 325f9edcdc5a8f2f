/*
 * Picks the first supported service in list order and completes when that service does.
 */
#include "framework/core/Manager.h"

#include "engine/core/Debug.h"
#include "framework/core/Core.h"

namespace Fenn::Internal {

void Manager::Initialize() {
    Service* chosen = nullptr;
    for (const auto& candidate : _services) {
        if (candidate && candidate->supported()) {
            chosen = candidate.Get();
            break;
        }
    }
    // Throws when nothing was chosen, so chosen is not null below.
    if (!chosen) Core::Error::NoSupportedService(managerName());

    supportedService_ = chosen;
    // Added before Initialize, since a service may complete before that call returns.
    chosen->onInitialized.Add(this, [this] { InitCompleted(); });
    chosen->Initialize();
}

void Manager::Log(std::string_view message) const {
    if (!_debugLogs) return;
    engine::Debug::Log(Core::Prefix(managerName()) + std::string(message));
}

}  // namespace Fenn::Internal
