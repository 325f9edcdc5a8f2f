/*
 * Switches its object on or off at start according to Environment::test.
 */
#include "framework/core/TestObjest.h"

#include "engine/core/GameObject.h"
#include "framework/core/Environment.h"

namespace Fenn {

void TestObjest::Start() { gameObject()->SetActive(Environment::test); }

}  // namespace Fenn
