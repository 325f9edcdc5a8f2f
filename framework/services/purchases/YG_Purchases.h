#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ProcessState.h"

namespace Fenn::YandexGames {

// The web page's payments. Requests go out to the page, and the page answers through the HTML_On...
// methods of this object by name. There is no page on this platform, so requests only register their
// handler; each handler replaces the one before and gets one answer. What the page hands in is outside
// input: a malformed text is refused with a log line and changes nothing.
class YG_Purchases : public engine::Behaviour {
public:
    using Prices = std::map<std::string, std::string>;
    using OnPurchasedSuccess = std::function<void(bool)>;
    using OnPurchasesReceived = std::function<void(const std::vector<std::string>&)>;
    using OnPricesReceived = std::function<void(const Prices&)>;

    // The longest text the page may hand in.
    static constexpr size_t maxTextSize = 64 * 1024;

    static bool available() { return *_paymentsAvailable; }
    static void Purchase(const std::string& productId, OnPurchasedSuccess onPurchasedSuccess);
    static void GetPurchasedProducts(OnPurchasesReceived onPurchasedProductIdsReceived);
    static void GetPrices(OnPricesReceived onPricesReceived);
    static void Consume(const std::string& /*productId*/) {}

    // "a,b,c" (empty pieces kept; the empty text is no purchase). Refused: an overlong text, control
    // characters, a key given twice.
    static std::optional<std::vector<std::string>> ParsePurchases(std::string_view text, std::string& error);
    // "key,price;key,price;" (empty pieces skipped). Refused as well: a piece without its comma or
    // with an empty key.
    static std::optional<Prices> ParsePrices(std::string_view text, std::string& error);

    // Page callbacks: integers are flags, any non-zero value meaning true.
    void HTML_OnPaymentsAvailableChecked(int available);
    void HTML_OnPurchaseHandled(int success);
    void HTML_OnPurchasesReceived(std::string_view purchasedProductIdsString);
    void HTML_OnPricesReceived(std::string_view pricesData);

private:
    static inline engine::Static<bool> _paymentsAvailable{false};
    static inline engine::Static<OnPurchasedSuccess> _onPurchasedSuccess;
    static inline engine::Static<OnPurchasesReceived> _onPurchasesReceived;
    static inline engine::Static<OnPricesReceived> _onPricesReceived;
};

}  // namespace Fenn::YandexGames
