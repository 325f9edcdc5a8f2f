/*
 * Builds the version label once in Awake and times clicks on it. OnClick compares each click with
 * the one before, and a close enough pair activates the SDK's settings content and debug window,
 * whichever of them exist.
 */
#include "game/menu/VersionButton.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/publisher/HVConfig.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVSettingManager.h"

namespace GameAssets::Scripts::Utils {

void VersionButton::Awake() {
    std::string label = "v" + engine::Application::version() + "  sdk" + HV::HVConfig::VERSION;
    const HV::HVManager* manager = HV::HVManager::instance.Get();
    if (manager && manager->abTestingManager) {
        const std::string sample = manager->abTestingManager->GetPlayerSample();
        if (!sample.empty()) label += " (" + sample + ")";
    }
    if (text) text->SetText(label);
}

void VersionButton::OnClick() {
    // Unscaled time keeps the double tap working while the game is paused.
    const float now = engine::Time::unscaledTime();
    // Clicks at 10.0 and 10.2 are 0.2 apart and open the settings; 10.0 and 10.5 do not.
    if (now - _versionLastClick < doubleTapTime) {
        const HV::HVManager* manager = HV::HVManager::instance.Get();
        if (manager && manager->settingManager) {
            if (manager->settingManager->content) manager->settingManager->content->SetActive(true);
            if (manager->settingManager->debugWindow) manager->settingManager->debugWindow->SetActive(true);
        }
    }
    _versionLastClick = now;
}

}  // namespace GameAssets::Scripts::Utils
