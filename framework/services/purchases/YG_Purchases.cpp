/*
 * Stores one handler per kind of request and calls it when the matching page callback arrives.
 * Texts go through Plain and then a parser built on Split, and only a fully parsed result reaches
 * Deliver. The handlers and the availability flag are static, so every object of the class shares
 * them.
 */
#include "framework/services/purchases/YG_Purchases.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Debug.h"

namespace Fenn::YandexGames {
namespace {

// Returns one piece more than there are separators: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty piece. The pieces are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// Size and control characters: what any text of the page is checked for first.
bool Plain(std::string_view text, std::string& error) {
    // The limit itself is allowed: 65536 bytes pass, 65537 do not.
    if (text.size() > YG_Purchases::maxTextSize) {
        error = std::to_string(text.size()) + " bytes, more than " + std::to_string(YG_Purchases::maxTextSize);
        return false;
    }
    // Without the cast, the bytes of a non-ASCII UTF-8 letter would be negative where char is
    // signed, and would count as control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        error = "a control character";
        return false;
    }
    return true;
}

void Refused(const char* what, const std::string& error) {
    engine::Debug::LogError(std::string("YG_Purchases: refused the page's ") + what + ": " + error + ".");
}

// Each handler answers once: a repeated page answer finds none.
template <class Handler, class... Args>
void Deliver(engine::Static<Handler>& stored, Args&&... args) {
    // The slot is emptied before the call, so a handler that registers its successor does not have
    // it wiped afterwards.
    if (Handler handler = std::exchange(*stored, nullptr)) handler(std::forward<Args>(args)...);
}

}  // namespace

void YG_Purchases::Purchase(const std::string& /*productId*/, OnPurchasedSuccess onPurchasedSuccess) {
    _onPurchasedSuccess = std::move(onPurchasedSuccess);
}

void YG_Purchases::GetPurchasedProducts(OnPurchasesReceived onPurchasedProductIdsReceived) {
    _onPurchasesReceived = std::move(onPurchasedProductIdsReceived);
}

void YG_Purchases::GetPrices(OnPricesReceived onPricesReceived) { _onPricesReceived = std::move(onPricesReceived); }

std::optional<std::vector<std::string>> YG_Purchases::ParsePurchases(std::string_view text, std::string& error) {
    if (!Plain(text, error)) return std::nullopt;
    std::vector<std::string> keys;
    // Split would give one empty piece here, which would read as a purchase with an empty key.
    if (text.empty()) return keys;
    std::set<std::string_view> seen;
    for (const std::string_view piece : Split(text, ',')) {
        // Empty pieces are exempt from the duplicate test: "a,,,b" gives four keys, two of them
        // empty, while "a,b,a" is refused.
        if (!piece.empty() && !seen.insert(piece).second) {
            error = "the product \"" + std::string(piece) + "\" twice";
            return std::nullopt;
        }
        keys.emplace_back(piece);
    }
    return keys;
}

std::optional<YG_Purchases::Prices> YG_Purchases::ParsePrices(std::string_view text, std::string& error) {
    if (!Plain(text, error)) return std::nullopt;
    Prices prices;
    for (const std::string_view piece : Split(text, ';')) {
        if (piece.empty()) continue;
        const std::vector<std::string_view> parts = Split(piece, ',');
        // Only the key must be non-empty: "k," gives k an empty price, while "k" and ",5" are
        // refused.
        if (parts.size() < 2 || parts[0].empty()) {
            error = "a piece without \"key,price\"";
            return std::nullopt;
        }
        // emplace keeps the existing entry and reports false for a known key, which is how a
        // repeat is noticed.
        if (!prices.emplace(std::string(parts[0]), std::string(parts[1])).second) {
            error = "the product \"" + std::string(parts[0]) + "\" twice";
            return std::nullopt;
        }
    }
    // A text that is empty or holds only semicolons gives an empty map, not a refusal.
    return prices;
}

void YG_Purchases::HTML_OnPaymentsAvailableChecked(int available) { _paymentsAvailable = available != 0; }

void YG_Purchases::HTML_OnPurchaseHandled(int success) { Deliver(_onPurchasedSuccess, success != 0); }

void YG_Purchases::HTML_OnPurchasesReceived(std::string_view purchasedProductIdsString) {
    std::string error;
    const auto keys = ParsePurchases(purchasedProductIdsString, error);
    // Leaves before Deliver, so the handler stays stored and a later well-formed text can still
    // answer it.
    if (!keys) return Refused("purchases", error);
    Deliver(_onPurchasesReceived, *keys);
}

void YG_Purchases::HTML_OnPricesReceived(std::string_view pricesData) {
    std::string error;
    const auto prices = ParsePrices(pricesData, error);
    if (!prices) return Refused("prices", error);
    Deliver(_onPricesReceived, *prices);
}

}  // namespace Fenn::YandexGames
