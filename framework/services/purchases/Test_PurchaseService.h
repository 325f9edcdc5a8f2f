#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/purchases/PurchaseService.h"

namespace Fenn {

// A store-like panel inside the game where the tester confirms or cancels each purchase. Prices are
// the product keys.
class Test_PurchaseService : public PurchaseService {
public:
    // Set by the scene builder.
    bool _useInBuild = false;
    engine::Ref<engine::GameObject> _purchasePanel;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _rejectButton;
    engine::Ref<engine::Text> _idText;

    bool supported() const override { return _useInBuild; }
    void Initialize() override { InitCompleted(); }
    std::string GetPriceString(const std::string& key_product) override { return key_product; }
    // A purchase asked while the panel is still open cancels the earlier one first.
    void Purchase(const std::string& key_product, OnPurchased onSuccess) override;

private:
    void End(bool success);

    OnPurchased pending_;
};

}  // namespace Fenn
