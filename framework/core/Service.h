#pragma once

#include "framework/core/Initializable.h"

namespace Fenn::Internal {

// One backend of a manager (test, publisher, web page...). The manager takes the first of its list
// that can run in this build.
class Service : public Initializable {
public:
    virtual bool supported() const = 0;
};

}  // namespace Fenn::Internal
