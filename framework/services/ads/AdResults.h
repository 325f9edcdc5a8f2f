#pragma once

namespace Fenn {

// The results of the two ad kinds; the values are the stored integers. Ads::Rewarded::Result and
// Ads::Interstitial::Result name these.
enum class RewardedResult { Success = 0, NotRewarded = 1, NotAvailable = 2 };
enum class InterstitialResult { Success = 0, Cooldown = 1, NoAds = 2, NotAvailable = 3 };

}  // namespace Fenn
