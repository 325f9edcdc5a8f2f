#pragma once

#include <functional>
#include <string>

#include "framework/core/Service.h"

namespace Fenn {

// One purchase backend. The completion of a purchase is called once, with whether it went through.
class PurchaseService : public Internal::Service {
public:
    using OnPurchased = std::function<void(bool success)>;

    // The price text shown to the player.
    virtual std::string GetPriceString(const std::string& key_product) = 0;
    virtual void Purchase(const std::string& key_product, OnPurchased onSuccess) = 0;
};

}  // namespace Fenn
