/*
 * Passes the question to the SDK's testing manager, answering false when either manager is absent.
 */
#include "game/battle/PublisherSample.h"

#include "sdk/publisher/HVManager.h"

namespace PublisherSample {

bool IsPlayerSample(std::string_view name) {
    const HV::HVManager* manager = HV::HVManager::instance.Get();
    if (!manager || !manager->abTestingManager) return false;
    return manager->abTestingManager->IsPlayerSample(name);
}

}  // namespace PublisherSample
