// What the web page hands the game's page callbacks is outside input. The first byte picks a callback
// (and the locale numbers are read in); the rest is its text. Any bytes must be taken or refused
// without a crash or a sanitizer report, and:
// - an ad request fed any run of actions ('|'-separated) and then "Closed" has ended exactly once and
//   holds no stop of the game's time;
// - accepted prices have non-empty, unique keys; accepted purchases repeat no key;
// - a text the web analytics writes as a value is JSON, and a string value reads back as the text.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Locale.h"
#include "framework/core/TimeQueue.h"
#include "framework/localization/YG_Sdk.h"
#include "framework/services/ads/Hack.h"
#include "framework/services/ads/YG_Ads.h"
#include "framework/services/ads/YandexGames_AdService.h"
#include "framework/services/analytics/YandexMetrica_AnalyticsService.h"
#include "framework/services/purchases/YG_Purchases.h"
#include "framework/services/review/YG_Review.h"

namespace {

using Fenn::YandexGames::YG_Ads;
using Fenn::YandexGames::YG_Purchases;

void SilenceTheLog() {
    static const int sink = engine::Debug::AddSink([](engine::LogType, std::string_view) {});
    (void)sink;
}

std::vector<std::string_view> Actions(std::string_view text) {
    std::vector<std::string_view> actions;
    size_t start = 0;
    for (size_t at; (at = text.find('|', start)) != std::string_view::npos; start = at + 1)
        actions.push_back(text.substr(start, at - start));
    actions.push_back(text.substr(start));
    return actions;
}

bool HoldsStop() {
    for (const auto change : Fenn::TimeQueue::timeChanges)
        if (change == Fenn::TimeQueue::TimeType::StopAll) return true;
    return false;
}

void AdActions(std::string_view text, bool rewarded) {
    engine::GameObject* go = engine::GameObject::Create("YG");
    auto* page = go->AddComponent<YG_Ads>();
    auto* service = go->AddComponent<Fenn::YandexGames_AdService>();
    int endings = 0;
    if (rewarded) {
        service->ShowRewarded("x2", [&endings](Fenn::RewardedResult) { ++endings; });
        for (const std::string_view action : Actions(text)) page->HTML_OnRewardedAction(action);
        page->HTML_OnRewardedAction("Closed");
    } else {
        service->ShowInterstitial("lose", [&endings](bool) { ++endings; });
        for (const std::string_view action : Actions(text)) page->HTML_OnInterstitialAction(action);
        page->HTML_OnInterstitialAction("Closed");
    }
    if (endings != 1 || HoldsStop()) std::abort();
}

void Prices(std::string_view text) {
    std::string error;
    const auto prices = YG_Purchases::ParsePrices(text, error);
    if (prices) {
        for (const auto& [key, price] : *prices)
            if (key.empty()) std::abort();
    } else if (error.empty()) {
        std::abort();  // a refusal always says why
    }
    engine::GameObject::Create("YG")->AddComponent<YG_Purchases>()->HTML_OnPricesReceived(text);
}

void Purchases(std::string_view text) {
    std::string error;
    if (const auto keys = YG_Purchases::ParsePurchases(text, error)) {
        std::set<std::string> seen;
        for (const std::string& key : *keys)
            if (!key.empty() && !seen.insert(key).second) std::abort();
    }
    engine::GameObject::Create("YG")->AddComponent<YG_Purchases>()->HTML_OnPurchasesReceived(text);
}

void AnalyticsValue(std::string_view text) {
    const std::string value(text);
    const std::string written = Fenn::YandexMetrica_AnalyticsService::GetValueString(value);
    const std::string json = Fenn::YandexMetrica_AnalyticsService::ToJson({{value, value}});
    bool ascii = true;
    for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) return;  // the JSON reader refuses text that is not UTF-8
    const nlohmann::json parsed = nlohmann::json::parse(written, nullptr, false);
    if (parsed.is_discarded()) std::abort();
    if (parsed.is_string() && parsed.get<std::string>() != value) std::abort();
    if (!value.empty() && nlohmann::json::parse(json, nullptr, false).is_discarded()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SilenceTheLog();
    if (size == 0) return 0;
    static constexpr const char* kCultures[] = {"en-US", "ru-RU", "tr-TR"};
    engine::Locale::SetCurrent(kCultures[(data[0] >> 4) % 3]);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0: AdActions(text, true); break;
        case 1: AdActions(text, false); break;
        case 2: Prices(text); break;
        case 3: Purchases(text); break;
        case 4: AnalyticsValue(text); break;
        case 5: Fenn::Hack::PriceTest(std::string(text), 200); break;
        case 6: engine::GameObject::Create("YG")->AddComponent<Fenn::YandexGames::YG_Sdk>()->HTML_OnLanguageReceived(text); break;
        default: {
            auto* review = engine::GameObject::Create("YG")->AddComponent<Fenn::YandexGames::YG_Review>();
            Fenn::YandexGames::YG_Review::Request([] {}, [] {});
            for (const char c : text) (c & 1) ? review->HTML_OnReviewOpened() : review->HTML_OnReviewClosed();
        }
    }
    engine::Engine::ResetProcessState();
    return 0;
}
