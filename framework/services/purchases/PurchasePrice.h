#pragma once

#include "engine/core/Behaviour.h"
#include "framework/services/purchases/ProductId.h"

namespace Fenn {

// Shows its product's price on the label of its object, once, when it first runs.
class PurchasePrice : public engine::Behaviour {
public:
    ProductContainer _product;

    void Start() override;
};

}  // namespace Fenn
