#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/EventHandler.h"
#include "framework/services/ads/AdResults.h"

namespace Fenn {

// Offers the no-ads product after some interstitials that were really shown: the first time after
// _currentShowsToOffer of them, then after every _showEveryAd. Buying it closes the offer.
class ShowNoAdsOffer_Event : public EventHandler {
public:
    // Set by the scene builder.
    engine::Ref<engine::GameObject> _offer;
    int _showEveryAd = 2;
    int _currentShowsToOffer = 3;

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnInterstitialShown(const std::string& key_ad, InterstitialResult result);
    void OnPurchased(const std::string& productKey, bool success);
};

}  // namespace Fenn
