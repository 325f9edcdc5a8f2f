#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace HV {

class HVAdsManager;
class HVABTestingManager;

// The SDK's debug window (HVSettingManager::debugWindow): the SDK version, the player's sample, the
// consent, the ad state and the SDK's latest log lines, refreshed when something changes.
class HVDebugWindow : public engine::Behaviour {
public:
    engine::Ref<HVAdsManager> ads;
    engine::Ref<HVABTestingManager> abTesting;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> closeButton;

    void Close();

    void OnEnable() override;
    void Update() override;

    // The window's text as it stands now.
    std::string Describe() const;

private:
    void Refresh();

    int seenChanges_ = -1;
    int seenLines_ = -1;
};

}  // namespace HV
