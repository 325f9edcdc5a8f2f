/*
 * Runs the ads manager over the publisher SDK's simulated network and checks which result each
 * interstitial request gets and when the no-ads offer appears. The fixture boots the save store
 * and the manager, then puts an inactive offer behind its event component. Tests send requests
 * through Ask, move time with Step or Frames, and close an ad by its button. The SDK's manager is
 * shared state, so a test picks the network's behaviour by changing its availability field before
 * asking.
 */
#include "framework/services/ads/HLV_AdService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "framework/services/ads/Ads.h"
#include "framework/services/ads/ShowNoAdsOffer_Event.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/publisher/HVSdkObject.h"
#include "tests/framework/services/ServicesTest.h"

namespace Fenn {
namespace {

using Inter = Ads::Interstitial::Result;
using Answers = std::vector<Inter>;

// The ads manager over the publisher SDK's simulated network, with the no-ads offer listening.
class PublisherAds : public testing::ServicesTest {
protected:
    // The backend must be in the manager's service list before Boot, and the offer starts inactive
    // so that a later active state can only mean it was brought up.
    void SetUp() override {
        ServicesTest::SetUp();
        HV::BuildPublisherSdk();
        engine::GameObject* go = GlobalObjectNamed("Ads");
        ads = go->AddComponent<Ads>();
        ads->_services.push_back(engine::GameObject::Create("Publisher", go->transform())->AddComponent<HLV_AdService>());
        AddSaves();
        ASSERT_TRUE(Boot({saves, ads}));
        offer = GlobalObjectNamed("No Ads Offer");
        offer->SetActive(false);
        GlobalObjectNamed("Offer Event")->AddComponent<ShowNoAdsOffer_Event>()->_offer = offer;
        Frames(2);
    }

    HV::HVAdsManager& sdk() { return *HV::HVManager::instance->adsManager; }
    // The callback keeps a reference to the vector, so the vector must outlive the request.
    void Ask(Answers& answers) {
        Ads::Interstitial::Show("lose", true, [&answers](Inter r) { answers.push_back(r); });
    }
    // Waits out the open interstitial's countdown and taps its close button.
    void CloseInterstitial() {
        // The extra 0.2 seconds carries the clock past the countdown before the click.
        Step(sdk()._interstitialSeconds + 0.2);
        Click(sdk().interstitialPanel->closeButton.Get());
    }

    engine::GameObject* offer = nullptr;
};

TEST_F(PublisherAds, ARequestRefusedWhileAnotherIsOnScreenKeepsItsOwnResult) {
    Answers first;
    Answers second;
    Ask(first);
    Frames(1);
    Ask(second);
    // The refusal is already there without another frame, while the first request stays unanswered
    // until its ad is closed.
    EXPECT_EQ(second, Answers{Inter::NotAvailable}) << "the SDK refused it: the ad on screen is not its own";
    EXPECT_TRUE(first.empty());
    CloseInterstitial();
    EXPECT_EQ(first, Answers{Inter::Success});
    EXPECT_EQ(second.size(), 1u);
}

// Only interstitials really shown count toward the offer; a network with no ad, or one failing to
// load, reports each request as not available.
TEST_F(PublisherAds, InterstitialsTheNetworkCannotShowAreNotAvailableAndDoNotBringTheOffer) {
    for (const auto availability : {HV::HVAdsManager::Availability::None, HV::HVAdsManager::Availability::Fail}) {
        sdk().availability = availability;
        Answers answers;
        // Four failures are one more than the three shown ads that bring the offer, so counting
        // failures would show up here.
        for (int i = 0; i < 4; ++i) {
            Ask(answers);
            // The wait lets each request fail before the next one is made; otherwise they would
            // overlap.
            Step(sdk()._failSeconds + 0.2);
        }
        EXPECT_EQ(answers, Answers(4, Inter::NotAvailable)) << HV::HVAdsManager::AvailabilityName(availability);
        EXPECT_FALSE(offer->activeSelf()) << HV::HVAdsManager::AvailabilityName(availability);
    }
    sdk().availability = HV::HVAdsManager::Availability::Ready;
    Answers answers;
    for (int i = 0; i < 3; ++i) {
        Ask(answers);
        CloseInterstitial();
    }
    EXPECT_EQ(answers, Answers(3, Inter::Success));
    EXPECT_TRUE(offer->activeSelf()) << "the third interstitial shown brings the offer";
}

}  // namespace
}  // namespace Fenn
