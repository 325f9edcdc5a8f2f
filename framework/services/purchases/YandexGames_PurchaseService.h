#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/services/purchases/ProductCatalog.h"
#include "framework/services/purchases/PurchaseService.h"

namespace Fenn {

// Payments of the web page, through the bridge YG_Purchases. Ready once the page has sent both the
// products the player owns (each granted again) and the prices.
class YandexGames_PurchaseService : public PurchaseService {
public:
    // Set by the scene builder.
    std::shared_ptr<const ProductCatalog> _productCatalog;

    // Only on the web platform.
    bool supported() const override;
    void Initialize() override;
    std::string GetPriceString(const std::string& key_product) override;
    void Purchase(const std::string& key_product, OnPurchased onSuccess) override;

    void OnDestroy() override;

private:
    engine::Routine WaitForPage();
    void OnPurchasesReceived(const std::vector<std::string>& keys);
    void OnSavesDeleted();

    std::optional<std::vector<std::string>> _purchasedProductIds;
    std::optional<std::map<std::string, std::string>> _productPrices;
};

}  // namespace Fenn
