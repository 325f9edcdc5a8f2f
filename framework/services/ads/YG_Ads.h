#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ProcessState.h"

namespace Fenn::YandexGames {

// The web page's ads. Requests go out to the page, and the page reports the steps of the open ad by
// calling the two HTML_On... methods of this object by name with an action's name. There is no page on
// this platform, so requests only register their handler.
class YG_Ads : public engine::Behaviour {
public:
    enum class RewardedAction { Opened = 0, Closed = 1, Rewarded = 2, Failed = 3 };
    enum class InterstitialAction { Opened = 0, Closed = 1, Failed = 2 };
    using OnRewardedAction = std::function<void(RewardedAction)>;
    using OnInterstitialAction = std::function<void(InterstitialAction)>;

    // The handler becomes the only receiver of its kind's actions. A handler it replaces is told
    // Failed first, so the request it served ends.
    static void ShowRewarded(OnRewardedAction onAction);
    static void ShowInterstitial(OnInterstitialAction onAction);

    // The exact, case-sensitive names of the actions; anything else is none.
    static std::optional<RewardedAction> ParseRewardedAction(std::string_view text);
    static std::optional<InterstitialAction> ParseInterstitialAction(std::string_view text);

    // Page callbacks. A text that names no action is refused and logged; it ends the open request
    // as Failed, since the page and the game no longer agree on where the ad is.
    void HTML_OnRewardedAction(std::string_view actionTypeString);
    void HTML_OnInterstitialAction(std::string_view actionTypeString);

private:
    static inline engine::Static<OnRewardedAction> _onRewardedAction;
    static inline engine::Static<OnInterstitialAction> _onInterstitialAction;
};

}  // namespace Fenn::YandexGames
