/*
 * Keeps one handler per ad kind in a static slot and routes the page's action texts to it. Each
 * text is parsed to an enum value, an unknown one is logged and turned into Failed, and the
 * handler in the slot gets the result. A slot is not emptied when an ad ends, so a handler can
 * still receive actions until the next request replaces it.
 */
#include "framework/services/ads/YG_Ads.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"

namespace Fenn::YandexGames {
namespace {

// At most this much of a refused text goes into the log.
constexpr size_t kLoggedLength = 40;

// Bytes outside printable ASCII become '?', which keeps line breaks out of the log entry: "Op"
// followed by a line feed is logged as "Op?" (3 bytes). The byte count is that of the whole text,
// not of the part shown.
void Refused(const char* kind, std::string_view text) {
    std::string shown;
    for (const char c : text.substr(0, kLoggedLength))
        shown += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) ? '?' : c;
    engine::Debug::LogError(std::string("YG_Ads: refused an unknown ") + kind + " action from the page: \"" + shown +
                            "\" (" + std::to_string(text.size()) + " bytes).");
}

}  // namespace

void YG_Ads::ShowRewarded(OnRewardedAction onAction) {
    // The new handler is in place before the old one hears Failed. If the old one starts yet
    // another request from inside that call, the latest request stays in the slot.
    OnRewardedAction previous = std::exchange(*_onRewardedAction, std::move(onAction));
    if (previous) previous(RewardedAction::Failed);
}

void YG_Ads::ShowInterstitial(OnInterstitialAction onAction) {
    OnInterstitialAction previous = std::exchange(*_onInterstitialAction, std::move(onAction));
    if (previous) previous(InterstitialAction::Failed);
}

// An empty result keeps an unknown text apart from a real "Failed", so that only the unknown one
// is logged.
std::optional<YG_Ads::RewardedAction> YG_Ads::ParseRewardedAction(std::string_view text) {
    if (text == "Opened") return RewardedAction::Opened;
    if (text == "Closed") return RewardedAction::Closed;
    if (text == "Rewarded") return RewardedAction::Rewarded;
    if (text == "Failed") return RewardedAction::Failed;
    return std::nullopt;
}

std::optional<YG_Ads::InterstitialAction> YG_Ads::ParseInterstitialAction(std::string_view text) {
    if (text == "Opened") return InterstitialAction::Opened;
    if (text == "Closed") return InterstitialAction::Closed;
    if (text == "Failed") return InterstitialAction::Failed;
    return std::nullopt;
}

void YG_Ads::HTML_OnRewardedAction(std::string_view actionTypeString) {
    std::optional<RewardedAction> action = ParseRewardedAction(actionTypeString);
    if (!action) {
        Refused("rewarded", actionTypeString);
        action = RewardedAction::Failed;
    }
    // A copy: the handler may install the next request's handler.
    const OnRewardedAction handler = *_onRewardedAction;
    if (handler) handler(*action);
}

void YG_Ads::HTML_OnInterstitialAction(std::string_view actionTypeString) {
    std::optional<InterstitialAction> action = ParseInterstitialAction(actionTypeString);
    if (!action) {
        Refused("interstitial", actionTypeString);
        action = InterstitialAction::Failed;
    }
    // Copied as in the rewarded case: replacing a std::function while it runs would destroy the
    // captures it is still using.
    const OnInterstitialAction handler = *_onInterstitialAction;
    if (handler) handler(*action);
}

}  // namespace Fenn::YandexGames
