/*
 * Static entry point for events: it finds the manager through instance and forwards to the backend
 * that manager supports. OnInitialized fills instance and the registered reset empties it, and
 * SendEvent relies on nothing else to know whether it can deliver.
 */
#include "framework/services/analytics/Analytics.h"

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Core.h"
#include "framework/services/analytics/AnalyticsService.h"

namespace Fenn {
namespace {

// The constant exists only so that the registration runs during static initialization; nothing
// reads it.
[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Analytics::instance = nullptr; });

}  // namespace

void Analytics::OnInitialized() {
    instance = this;
    Log(Internal::Core::Message::Initialized(displayName));
}

void Analytics::SendEvent(const std::string& eventName, const AnalyticsParameters* parameters) {
    Analytics* manager = instance.Get();
    // Null covers three cases at once: no manager, no supported service, or a service that is not
    // an AnalyticsService.
    auto* backend = manager ? dynamic_cast<AnalyticsService*>(manager->supportedService()) : nullptr;
    if (!backend) {
        // The game sends events only after boot; one sent earlier has nowhere to go.
        engine::Debug::LogWarning(Internal::Core::Prefix(displayName) + "Not initialized; event \"" + eventName +
                                  "\" dropped.");
        return;
    }
    backend->SendEvent(eventName, parameters);
    if (manager->_debugLogs) manager->Log(EventText(eventName, parameters));
}

std::string Analytics::EventText(const std::string& eventName, const AnalyticsParameters* parameters) {
    std::string text = "Event sent: " + eventName;
    if (!parameters) return text;
    // An event "start" with the int level 3 gives "Event sent: start", a line break and "level:
    // 3".
    for (const auto& [name, value] : *parameters) text += "\n" + name + ": " + AnalyticsValueText(value);
    return text;
}

}  // namespace Fenn
