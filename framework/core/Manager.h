#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/Initializable.h"
#include "framework/core/Service.h"

namespace Fenn::Internal {

// A framework service front (saves, ads, purchases...) that delegates to the first supported backend
// of its list and completes when that backend completes.
//
// Convention for subclasses: OnInitialized first publishes the manager as its class's static
// `instance`, then writes Log(Core::Message::Initialized(managerName())), then does its own work.
class Manager : public Initializable {
public:
    // Set by the scene builder.
    bool _debugLogs = false;
    std::vector<engine::Ref<Service>> _services;

    // Takes the first supported backend (throws when there is none), completes when it completes.
    void Initialize() override;

protected:
    Service* supportedService() const { return supportedService_.Get(); }
    // The display name that prefixes its log lines and errors ("Fenn Saves").
    virtual std::string managerName() const = 0;
    // An information line, only when _debugLogs is on.
    void Log(std::string_view message) const;

private:
    engine::Ref<Service> supportedService_;
};

}  // namespace Fenn::Internal
