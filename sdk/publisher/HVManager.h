#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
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

    // A panel the SDK opens on its first frame, so a tester (or a screenshot) can see it at once.
    enum class Panel { Interstitial, Rewarded, Consent, Rate, Settings, Debug };
    static std::optional<Panel> ParsePanel(std::string_view text);
    static void SetOpenAtStart(std::optional<Panel> panel) { openAtStart_ = panel; }
    static std::optional<Panel> openAtStart() { return *openAtStart_; }
    // Takes "--sdk-open interstitial|rewarded|consent|rate|settings|debug" out of the arguments.
    static bool TakeOpenOption(std::vector<std::string>& arguments, std::string& error);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open(Panel panel);

    static inline engine::Static<std::optional<Panel>> openAtStart_;
};

}  // namespace HV
