/*
 * Counts successfully shown interstitials down, switches the offer object on when the count runs
 * out and then reloads the count. Two static events drive it, so Unsubscribe has to remove exactly
 * the pairs that Subscribe added.
 */
#include "framework/services/ads/ShowNoAdsOffer_Event.h"

#include "framework/persistence/Key_Product.h"
#include "framework/services/ads/Ads.h"
#include "framework/services/purchases/Purchases.h"

namespace Fenn {

void ShowNoAdsOffer_Event::Subscribe() {
    Ads::Interstitial::onShown->Add(this, &ShowNoAdsOffer_Event::OnInterstitialShown);
    Purchases::onPurchased->Add(this, &ShowNoAdsOffer_Event::OnPurchased);
}

void ShowNoAdsOffer_Event::Unsubscribe() {
    Ads::Interstitial::onShown->Remove(this, &ShowNoAdsOffer_Event::OnInterstitialShown);
    Purchases::onPurchased->Remove(this, &ShowNoAdsOffer_Event::OnPurchased);
}

void ShowNoAdsOffer_Event::OnInterstitialShown(const std::string& /*key_ad*/, InterstitialResult result) {
    if (result != InterstitialResult::Success) return;
    // With the defaults 3 and 2 the offer comes on at shown ads 3, 5 and 7. Ads that did not
    // succeed never reach the counter.
    if (--_currentShowsToOffer > 0) return;
    if (_offer) _offer->SetActive(true);
    _currentShowsToOffer = _showEveryAd;
}

void ShowNoAdsOffer_Event::OnPurchased(const std::string& productKey, bool success) {
    if (success && productKey == Key_Product::no_ads && _offer) _offer->SetActive(false);
}

}  // namespace Fenn
