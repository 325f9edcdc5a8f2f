#pragma once

#include <string>

namespace Fenn {

// Anything found by a translation key.
class ITranslation {
public:
    virtual ~ITranslation() = default;
    virtual const std::string& Key() const = 0;
};

}  // namespace Fenn
