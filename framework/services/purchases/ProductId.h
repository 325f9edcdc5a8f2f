#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Fenn {

// How a UI component names its product: a key, or another key while a promotion runs.
class ProductId : public engine::Behaviour {
public:
    virtual std::string GetId(bool usePromotion) const = 0;
};

// A product named here: _originProduct, or _promotionProduct during a promotion.
class ProductOrigin : public ProductId {
public:
    // Set by the scene builder, from Key_Product::all.
    std::string _originProduct = "None";
    std::string _promotionProduct = "None";

    std::string GetId(bool usePromotion) const override { return usePromotion ? _promotionProduct : _originProduct; }
};

// The product another component names.
class ProductLink : public ProductId {
public:
    engine::Ref<ProductId> _productId;

    // "None" when the link leads nowhere.
    std::string GetId(bool usePromotion) const override {
        return _productId ? _productId->GetId(usePromotion) : "None";
    }
};

// The product field of a purchase widget.
struct ProductContainer {
    engine::Ref<ProductId> _productId;
    bool _usePromotion = false;

    std::string id() const { return _productId ? _productId->GetId(_usePromotion) : "None"; }
};

}  // namespace Fenn
