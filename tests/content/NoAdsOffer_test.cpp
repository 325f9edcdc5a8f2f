// The no-ads offer in the real game scene: it pops up after the third interstitial shown through the
// publisher SDK, shows the store's price, and buying through its button closes it, gives the game's
// pause back and takes the end window's ad markers away.
#include "content/scenes/game/NoAdsOffer.h"

#include <gtest/gtest.h>

#include "content/ContentFolder.h"
#include "content/audio/SoundSynth.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/core/Startup.h"
#include "framework/core/TimeQueue.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "framework/services/ads/Ads.h"
#include "framework/services/purchases/Test_PurchaseService.h"
#include "game/battle/EndWindow.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "tests/common/EngineTest.h"
#include "tests/content/GameLaunch.h"

namespace content {
namespace {

using engine::GameObject;

// Drives the offer from both ends: interstitials are requested through the game's ads layer and
// closed on the SDK's own panel, while the results are read from the offer window and the end
// window's body. SetUp launches the game and finds these objects for each test, so the helpers
// work only after it has got through. One test follows the offer to a confirmed purchase, the
// other closes it and counts on to the next one.
class NoAdsOffer : public testing::GameLaunchTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        LaunchReturningPlayer();
        // A fatal failure inside the launch helper only leaves that helper, so without this check
        // the lookups below would run on a scene that never loaded.
        if (HasFatalFailure()) return;
        Frames(2);
        engine::Transform* windows = GameObject::Find("Windows")->transform();
        offer = windows->Find("No Ads Offer")->gameObject()->GetComponent<game::NoAdsOfferWindow>();
        endBody = windows->Find("End Window/Window");
        sdkAds = HV::HVManager::instance->adsManager.Get();
    }

    // An interstitial at the run reset, played and closed through the SDK's panel.
    void WatchInterstitial() {
        Fenn::Ads::Interstitial::Show("lose", true, nullptr);
        // The wait is taken from the SDK's own interstitial length plus a small margin, so the
        // close button is clicked only after the ad has run out.
        Step(sdkAds->_interstitialSeconds + 0.3);
        Click(sdkAds->interstitialPanel->closeButton.Get());
        Step(1.0);
    }
    // Paths are relative to the end window's body; a path that matches nothing gives null.
    GameObject* EndChild(const char* path) const {
        engine::Transform* child = endBody->Find(path);
        return child ? child->gameObject() : nullptr;
    }

    // Borrowed from the scene, not owned, and null until SetUp has found them.
    game::NoAdsOfferWindow* offer = nullptr;
    engine::Transform* endBody = nullptr;
    HV::HVAdsManager* sdkAds = nullptr;
};

TEST_F(NoAdsOffer, PopsUpOnTheThirdShownInterstitialAndBuyingClosesItAndTheAdMarkers) {
    ASSERT_NE(offer, nullptr);
    ASSERT_NE(EndChild("Double Button/Ad Badge"), nullptr);
    // activeSelf reads the marker's own flag, which does not depend on whether the end window is
    // showing.
    EXPECT_TRUE(EndChild("Double Button/Ad Badge")->activeSelf()) << "ads are on and this is not a release";
    EXPECT_TRUE(EndChild("Ad Warning")->activeSelf());

    WatchInterstitial();
    WatchInterstitial();
    // Checked after two, so an offer that came early would fail here and not pass as the third.
    EXPECT_FALSE(offer->IsOpen());
    WatchInterstitial();
    ASSERT_TRUE(offer->IsOpen());
    EXPECT_TRUE(offer->IsPausing());
    EXPECT_EQ(offer->transform()->Find("Window/Price Area/Price")->gameObject()->GetComponent<engine::Text>()->text(),
              "no_ads") << "the test store's price text";

    Click(offer->transform()->Find("Window/Buy Button"));
    // Buying takes two clicks: the offer's button brings up the test store's panel, and only
    // accepting there completes the purchase.
    auto* store = GameObject::Find("Purchases")->GetComponentInChildren<Fenn::Test_PurchaseService>();
    ASSERT_TRUE(store->_purchasePanel->activeInHierarchy()) << "the store asks to confirm";
    Click(store->_acceptButton.Get());
    Frames(2);
    EXPECT_FALSE(Fenn::Saves::Bool[Fenn::Key_Save::ads_enabled].Value());
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(offer->IsPausing()) << "the pause is given back";
    // The end window's markers follow when it next opens.
    endBody->parent()->gameObject()->GetComponent<EndWindow>()->Appear();
    Frames(1);
    EXPECT_FALSE(EndChild("Double Button/Ad Badge")->activeInHierarchy());
    EXPECT_FALSE(EndChild("Ad Warning")->activeInHierarchy());
}

TEST_F(NoAdsOffer, ItsCrossClosesItAndTheNextOfferComesTwoInterstitialsLater) {
    for (int i = 0; i < 3; ++i) WatchInterstitial();
    ASSERT_TRUE(offer->IsOpen());
    Click(offer->transform()->Find("Window/Close Button"));
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_FALSE(offer->IsPausing());
    // Counting from the launch, this is the fourth interstitial and must stay quiet; the fifth
    // brings the offer back, so the offers fall on 3 and 5, not on 3 and 6.
    WatchInterstitial();
    EXPECT_FALSE(offer->IsOpen());
    WatchInterstitial();
    EXPECT_TRUE(offer->IsOpen());
}

}  // namespace
}  // namespace content
