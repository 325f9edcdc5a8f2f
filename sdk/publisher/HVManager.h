#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVSettingManager.h"

namespace HV {

// The publisher SDK's entry point: the game reaches every part of the SDK through this singleton.
// BuildPublisherSdk (HVSdkObject.h) creates it with its parts and their panels.
class HVManager : public engine::Behaviour {
public:
    // Set when the manager's object first becomes active; cleared when it is destroyed.
    static inline engine::Ref<HVManager> instance;

    engine::Ref<HVAdsManager> adsManager;
    engine::Ref<HVABTestingManager> abTestingManager;
    engine::Ref<HVSettingManager> settingManager;

    // The day the player starts (counting from 1); written to the SDK's log.
    void OnGameStarted(int level);
    // How the day ended; written to the SDK's log.
    void OnGameFinished(bool levelComplete, int score);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace HV
