/*
 * Connects the game's purchases to the web page. Startup is asynchronous: a coroutine waits until
 * the bridge is available, asks it for the owned products and the prices, and reports completion
 * only when both optionals are filled, in whichever order the answers come. Owned keys go through
 * the purchases handler on arrival, while price lookups read the stored map.
 */
#include "framework/services/purchases/YandexGames_PurchaseService.h"

#include <exception>
#include <utility>

#include "engine/core/Debug.h"
#include "framework/core/Environment.h"
#include "framework/persistence/Saves.h"
#include "framework/services/purchases/PurchasesHandler.h"
#include "framework/services/purchases/YG_Purchases.h"

namespace Fenn {

using YandexGames::YG_Purchases;

bool YandexGames_PurchaseService::supported() const {
    return Environment::platform == Environment::Platform::WebGL;
}

void YandexGames_PurchaseService::Initialize() {
    Saves::onDeleted->Add(this, &YandexGames_PurchaseService::OnSavesDeleted);
    StartCoroutine(WaitForPage());
}

void YandexGames_PurchaseService::OnDestroy() {
    // Takes back the subscription made in Initialize, with the same object and method, so a later
    // deletion does not call into a destroyed service.
    Saves::onDeleted->Remove(this, &YandexGames_PurchaseService::OnSavesDeleted);
}

engine::Routine YandexGames_PurchaseService::WaitForPage() {
    co_await engine::Wait::Until([] { return YG_Purchases::available(); });
    // The bridge's handlers may outlive this backend: they check it first.
    const engine::Ref<YandexGames_PurchaseService> self(this);
    YG_Purchases::GetPurchasedProducts([self](const std::vector<std::string>& keys) {
        if (self) self->OnPurchasesReceived(keys);
    });
    YG_Purchases::GetPrices([self](const YG_Purchases::Prices& prices) {
        if (self) self->_productPrices = prices;
    });
    // An empty list or map still counts as an answer, because has_value tests arrival and not
    // content: a player who owns nothing does not hold up the start.
    co_await engine::Wait::Until([this] { return _purchasedProductIds.has_value() && _productPrices.has_value(); });
    InitCompleted();
}

void YandexGames_PurchaseService::OnPurchasesReceived(const std::vector<std::string>& keys) {
    _purchasedProductIds = keys;
    // A key the game does not know ends the grants here; the list is kept, so the start goes on.
    try {
        for (const std::string& key : keys) {
            // Each key is handled before the catalog looks it up, so a throw from GetProduct stops
            // only the keys behind it.
            PurchasesHandler::HandlePurchase(key);
            if (_productCatalog) _productCatalog->GetProduct(key);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("YandexGames_PurchaseService: ") + error.what());
    }
}

std::string YandexGames_PurchaseService::GetPriceString(const std::string& key_product) {
    // The result is empty both before the prices arrive and for a key without a price.
    if (!_productPrices) return "";
    const auto found = _productPrices->find(key_product);
    return found == _productPrices->end() ? "" : found->second;
}

void YandexGames_PurchaseService::Purchase(const std::string& key_product, OnPurchased onSuccess) {
    YG_Purchases::Purchase(key_product, [onSuccess = std::move(onSuccess)](bool success) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (onSuccess) onSuccess(success);
    });
}

void YandexGames_PurchaseService::OnSavesDeleted() {
    // What the web build does with owned products after a deletion is open; it changes nothing.
    YG_Purchases::GetPurchasedProducts([](const std::vector<std::string>&) {});
}

}  // namespace Fenn
