#pragma once

#include <vector>

#include "framework/core/Initializable.h"

namespace content {

// The platform services of the boot scene: the five managers with their backends in a desktop
// build's order, the release flag, the outside SDKs and, in test versions, the test panels and the
// services test window. Returns the initializables in the order the boot starts them.
std::vector<Fenn::Initializable*> BuildServices(bool testVersion);

}  // namespace content
