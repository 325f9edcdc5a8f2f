#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace HV {

class HVAdsManager;

// The SDK's settings panel (HVSettingManager::content): shows the ad network's setting and lets a
// tester switch it between ready, none and fail, or open the debug window.
class HVSettingsPanel : public engine::Behaviour {
public:
    engine::Ref<HVAdsManager> ads;
    engine::Ref<engine::GameObject> debugWindow;
    engine::Ref<engine::Text> body;
    engine::Ref<engine::Button> adsButton;
    engine::Ref<engine::Button> debugButton;
    engine::Ref<engine::Button> closeButton;

    // What the buttons call.
    void CycleAds();
    void OpenDebugWindow();
    void Close();

    void OnEnable() override;

private:
    void Refresh();
};

}  // namespace HV
