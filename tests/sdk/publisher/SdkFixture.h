#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/publisher/HVSdkObject.h"
#include "tests/common/EngineTest.h"

namespace HV::testing {

// The publisher SDK as the boot scene builds it, driven through the pointer.
class SdkTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = BuildPublisherSdk();
        Frames(1);
    }

    HVAdsManager& ads() { return *manager->adsManager; }
    HVAdPanel& rewarded() { return *ads().rewardedPanel; }
    HVAdPanel& interstitial() { return *ads().interstitialPanel; }
    static bool Shown(const engine::GameObject* panel) { return panel && panel->activeInHierarchy(); }
    static bool Shown(const engine::Component* widget) {
        return widget && widget->gameObject()->activeInHierarchy();
    }

    // A button that must be on screen, tapped where a player would.
    void Press(engine::Button* button) {
        ASSERT_TRUE(Shown(button)) << "the button is not on screen";
        Click(button);
    }

    HVManager* manager = nullptr;
};

// Completion results as they arrive, so a second call shows up as a second entry.
struct Calls {
    std::vector<std::string> seen;
    auto Interstitial() {
        return [this] { seen.push_back("done"); };
    }
    auto Rewarded() {
        return [this](bool earned) { seen.push_back(earned ? "reward" : "no reward"); };
    }
};

}  // namespace HV::testing
